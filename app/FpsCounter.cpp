// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FpsCounter.hpp"

namespace trevalon {

void FpsCounter::countFrame(std::int64_t nowSeconds) {
    framesThisSecond += 1;
    if (nowSeconds - lastSecond > 0) {
        lastFps = framesThisSecond;
        framesThisSecond = 0;
        lastSecond = nowSeconds;
    }
}

} // namespace trevalon
