/*
 * Publishes the frames counted whenever the second advances, undivided even after longer gaps.
 */
#include "app/FpsCounter.hpp"

void FpsCounter::countFrame(std::int64_t nowSeconds) {
    framesThisSecond += 1;
    if (nowSeconds - lastSecond > 0) {
        lastFps = framesThisSecond;
        framesThisSecond = 0;
        lastSecond = nowSeconds;
    }
}
