// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FramePacer.hpp"

#include <algorithm>

namespace trevalon {

std::int64_t FramePacer::periodNs(bool focused) const {
    const std::int64_t capped = cap == 0 ? 0 : ONE_SECOND_NS / cap;
    if (focused) {
        return capped;
    }
    // The longer period wins, so losing the focus never speeds the passes up: a cap of 60 slows
    // from 16,666,666 ns to 100,000,000, while a cap of 5 keeps its 200,000,000.
    return std::max(capped, ONE_SECOND_NS / MAX_UNFOCUSED_RATE);
}

FramePacer::Frame FramePacer::frameNow(bool focused, bool pictureMayDiffer, bool copyKept) {
    const std::int64_t now = clock->now();
    const bool repaintDue = now - lastShown >= REPAINT_NS;
    const bool redrawDue = !drawn || now - lastDraw >= REDRAW_NS || (repaintDue && !copyKept);
    if (drawsEveryPass(focused) || pictureMayDiffer || redrawDue) {
        drawn = true;
        lastDraw = now;
        lastShown = now;
        return Frame::Draw;
    }
    if (repaintDue) {
        // lastDraw stays as it was, so repeats do not put off the next full draw.
        lastShown = now;
        return Frame::Repeat;
    }
    return Frame::Keep;
}

std::int64_t FramePacer::waitBeforeNextPass(bool focused) {
    const std::int64_t now = clock->now();
    // Counts from the last due time, not from now: with a period of 10 and a pass due at 100, a
    // call at 104 waits 6, and one at 125 waits 0.
    nextPass = std::max(nextPass + periodNs(focused), now);
    return nextPass - now;
}

} // namespace trevalon
