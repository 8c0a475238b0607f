#pragma once

#include <cstdint>

#include "data/TimeSource.hpp"

// The rhythm of the game's loop. Each pass reads the input, updates the game and may draw; the pacer
// says when the next pass is due and whether a pass draws.
//  - Passes follow the frame-rate cap while the window has the focus, and come at most
//    MAX_UNFOCUSED_RATE times a second while it has not (hidden, minimised or behind another window):
//    the world goes on at that rate and nobody is watching closely.
//  - Without a cap and with the focus, every pass draws, as fast as the machine goes.
//  - Otherwise a pass draws only when the picture may have changed since the last one drawn, and in
//    any case once REPAINT_NS has gone by since then: nothing tells the game that another window
//    stopped covering its own, so an unchanged picture is still shown again that often.
// It never sleeps itself: it says how long to wait, so that a test can run it on a clock it moves.
class FramePacer {
public:
    static constexpr unsigned MAX_UNFOCUSED_RATE = 10;    // passes per second
    static constexpr std::int64_t REPAINT_NS = 100000000; // 0.1 s
    static constexpr std::int64_t ONE_SECOND_NS = 1000000000;

    // No cap; the pacer reads clock, which must outlive it.
    explicit FramePacer(const TimeSource& clock = TimeSource::monotonic()) : clock(&clock) {}

    // Passes per second while the window has the focus; 0 lifts the cap.
    void setCap(unsigned passesPerSecond) { cap = passesPerSecond; }
    // Nanoseconds between the starts of two passes; 0 when they follow each other at once.
    std::int64_t periodNs(bool focused) const;
    // Whether the pass now draws, given whether its picture may differ from the last one drawn;
    // remembers a draw.
    bool drawsNow(bool focused, bool pictureMayDiffer);
    // Nanoseconds to wait from now until the next pass is due; remembers when it is due. Passes are
    // due one period apart, so that the rate holds on average; one that starts late is not followed
    // by a rush of others.
    std::int64_t waitBeforeNextPass(bool focused);

private:
    const TimeSource* clock = nullptr; // not owned
    unsigned cap = 0;
    bool drawn = false;
    std::int64_t lastDraw = 0;
    std::int64_t nextPass = 0;
};
