#include "app/FramePacer.hpp"

#include <algorithm>

std::int64_t FramePacer::periodNs(bool focused) const {
    const std::int64_t capped = cap == 0 ? 0 : ONE_SECOND_NS / cap;
    if (focused) {
        return capped;
    }
    return std::max(capped, ONE_SECOND_NS / MAX_UNFOCUSED_RATE);
}

bool FramePacer::drawsNow(bool focused, bool pictureMayDiffer) {
    const std::int64_t now = clock->now();
    const bool flatOut = periodNs(focused) == 0;
    const bool draws = flatOut || pictureMayDiffer || !drawn || now - lastDraw >= REPAINT_NS;
    if (draws) {
        drawn = true;
        lastDraw = now;
    }
    return draws;
}

std::int64_t FramePacer::waitBeforeNextPass(bool focused) {
    const std::int64_t now = clock->now();
    nextPass = std::max(nextPass + periodNs(focused), now);
    return nextPass - now;
}
