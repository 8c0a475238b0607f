// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GameResources.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "data/GameData.hpp"

namespace trevalon {

const Resources& gameResources() {
    // The initialiser runs on the first call only. GoogleTest allows one stdout capture at a time,
    // so that first call must not come while a test is capturing stdout.
    static const std::unique_ptr<const Resources> store = [] {
        testing::internal::CaptureStdout();
        auto loaded = std::make_unique<const Resources>(resourceRoot);
        testing::internal::GetCapturedStdout();
        return loaded;
    }();
    return *store;
}

} // namespace trevalon
