// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace trevalon {

// Keeps the system's GL driver loaded until the process ends. Without it the driver is unloaded when
// its last context goes and loaded again by the next one; the leak check at exit then meets what the
// driver kept from its earlier lives without a module name that a suppression could match, and
// reports it as the game's. The test program calls it before any test runs.
//
// Does nothing without a reachable X display, so that the suites that need none run anywhere; returns
// whether the driver is held.
bool keepGlDriverLoaded();

} // namespace trevalon
