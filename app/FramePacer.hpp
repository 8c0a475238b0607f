// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "data/TimeSource.hpp"

namespace trevalon {

// The rhythm of the game's loop. Each pass reads the input and updates the game; the pacer says when
// the next pass is due and what a pass shows.
//  - Passes follow the frame-rate cap while the window has the focus, and come at most
//    MAX_UNFOCUSED_RATE times a second while it has not (hidden, minimised or behind another window):
//    the world goes on at that rate and nobody is watching closely.
//  - Without a cap and with the focus, every pass draws, as fast as the machine goes.
//  - Otherwise a pass draws only when the picture may have changed since the last one drawn. Nothing
//    tells the game that another window stopped covering its own, so once REPAINT_NS has gone by
//    since the last picture was shown, the window shows it again (a copy, far cheaper than drawing
//    it); and once REDRAW_NS has gone by since the last draw, it draws anew whatever the signs say,
//    so that a change the game failed to notice shows within that time.
// It never sleeps itself: it says how long to wait, so that a test can run it on a clock it moves.
class FramePacer {
public:
    static constexpr unsigned MAX_UNFOCUSED_RATE = 10;    // passes per second
    static constexpr std::int64_t REPAINT_NS = 100000000; // 0.1 s
    static constexpr std::int64_t REDRAW_NS = 1000000000; // 1 s
    static constexpr std::int64_t ONE_SECOND_NS = 1000000000;

    // What a pass shows.
    enum class Frame {
        Keep,   // nothing: the window goes on showing the last picture
        Repeat, // the last picture again, from the copy kept of it
        Draw,   // a new picture
    };

    // No cap; the pacer reads clock, which must outlive it.
    explicit FramePacer(const TimeSource& clock = TimeSource::monotonic()) : clock(&clock) {}

    // Passes per second while the window has the focus; 0 lifts the cap.
    void setCap(unsigned passesPerSecond) { cap = passesPerSecond; }
    // Nanoseconds between the starts of two passes; 0 when they follow each other at once.
    std::int64_t periodNs(bool focused) const;
    // Whether every pass draws (no cap, and the focus): the window then keeps no copy of its pictures.
    bool drawsEveryPass(bool focused) const { return periodNs(focused) == 0; }
    // What the pass now shows, given whether its picture may differ from the last one drawn and
    // whether a copy of that one is kept; remembers what it decided.
    Frame frameNow(bool focused, bool pictureMayDiffer, bool copyKept);
    // Nanoseconds to wait from now until the next pass is due; remembers when it is due. Passes are
    // due one period apart, so that the rate holds on average; one that starts late is not followed
    // by a rush of others.
    std::int64_t waitBeforeNextPass(bool focused);

private:
    const TimeSource* clock = nullptr; // not owned
    unsigned cap = 0;
    bool drawn = false;
    std::int64_t lastDraw = 0;
    std::int64_t lastShown = 0;
    std::int64_t nextPass = 0;
};

} // namespace trevalon
