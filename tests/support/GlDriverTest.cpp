// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <link.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

namespace trevalon {

namespace {

std::set<std::string> loadedModules() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            static_cast<std::set<std::string>*>(found)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

} // namespace

// The test program holds the driver from its start: a picture that comes and goes loads nothing that
// then goes with it, so what the driver keeps stays under its own name until the leak check at exit.
TEST(GlDriver, StaysLoadedWhenTheLastPictureGoes) {
    std::set<std::string> whileDrawing;
    {
        sf::RenderTexture picture;
        ASSERT_TRUE(picture.create(16, 16));
        picture.clear();
        picture.display();
        whileDrawing = loadedModules();
    }
    const std::set<std::string> afterwards = loadedModules();
    for (const std::string& module : whileDrawing) {
        EXPECT_EQ(afterwards.count(module), 1u) << module << " was unloaded";
    }
}

} // namespace trevalon
