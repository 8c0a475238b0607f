// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "support/GlDriver.hpp"

using namespace trevalon;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) draws nothing and may have no display.
    if (!testing::GTEST_FLAG(list_tests)) {
        keepGlDriverLoaded();
    }
    return RUN_ALL_TESTS();
}
