// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>

#include <SFML/Graphics/Font.hpp>

#include "data/FontCatalogue.hpp"
#include "support/TempDir.hpp"

namespace trevalon {

namespace {

// A fontconfig configuration that knows only the fonts of one folder, with its cache beside them.
std::string writeConfig(const TempDir& dir, const std::filesystem::path& fonts) {
    const std::string config = dir.prefix() + "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                          << "<fontconfig><dir>" << fonts.string() << "</dir><cachedir>" << dir.prefix()
                          << "cache</cachedir></fontconfig>\n";
    return config;
}

} // namespace

// The two families the installed game asks for are found among the system's fonts (the set-up installs
// their packages), and each file found is a font of that family.
TEST(FontCatalogue, FindsTheGamesFamiliesAmongTheSystemsFonts) {
    const FontCatalogue system;
    for (const char* family : {"DejaVu Sans Mono", "Bebas Neue"}) {
        const std::string file = system.fileOf(family);
        ASSERT_FALSE(file.empty()) << family;
        sf::Font font;
        ASSERT_TRUE(font.loadFromFile(file)) << file;
        EXPECT_EQ(font.getInfo().family, family) << file;
    }
    EXPECT_NE(system.fileOf("DejaVu Sans Mono").find("DejaVuSansMono.ttf"), std::string::npos)
        << "the regular face, not a bold or oblique one";
}

// A font is found by its family wherever its file lies and whatever it is called; a family nobody
// installed gives nothing, not fontconfig's nearest font.
TEST(FontCatalogue, FindsAFamilyWhereverItsFileMoved) {
    const std::string original = FontCatalogue().fileOf("DejaVu Sans Mono");
    ASSERT_FALSE(original.empty());
    const TempDir dir;
    const std::filesystem::path moved = dir.path() / "fonts/somewhere/else";
    std::filesystem::create_directories(moved);
    std::filesystem::copy_file(original, moved / "mono.ttf");
    const FontCatalogue catalogue(writeConfig(dir, dir.path() / "fonts"));

    const struct {
        const char* family;
        bool found;
    } cases[] = {
        {"DejaVu Sans Mono", true},
        {"dejavu sans mono", true}, // families are compared without case, as fontconfig does
        {"Bebas Neue", false},      // on the system, but not in this configuration
        {"DejaVu Sans", false},     // fontconfig's nearest font is of another family
        {"No Such Family", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue.fileOf(c.family), c.found ? (moved / "mono.ttf").string() : "") << c.family;
    }
}

// A configuration file that cannot be read knows no font, and asking it is no failure.
TEST(FontCatalogue, AnUnreadableConfigurationKnowsNoFont) {
    const TempDir dir;
    std::ofstream(dir.prefix() + "broken.conf") << "<fontconfig><dir>";
    for (const std::string& config : {dir.prefix() + "broken.conf", dir.prefix() + "missing.conf"}) {
        EXPECT_EQ(FontCatalogue(config).fileOf("DejaVu Sans Mono"), "") << config;
    }
}

} // namespace trevalon
