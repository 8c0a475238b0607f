// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "data/DataLocation.hpp"
#include "data/ManifestFile.hpp"
#include "data/TextureFrames.hpp"
#include "view/TextureSet.hpp"

namespace trevalon {

// The store of every texture and font, loaded once at start and read-only afterwards. Lookups never
// fail: a missing key or frame yields the generated fallback texture. Pointers it hands out stay valid
// for its whole life.
class Resources : public TextureFrames {
public:
    // Loads every manifest texture of the location, generates the fallback and the 256 "border"
    // outlines, writes the load report to standard output and loads both fonts (from their files, or
    // by family from the system's fonts). Files that fail to load are reported and skipped; a family
    // the system lacks is reported on standard error, and its font stays empty.
    explicit Resources(const DataLocation& location);
    // The same from a resources-style folder (pictures in it, fonts in its fonts/ folder).
    explicit Resources(const std::string& root = "resources/");
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // All frames of the key (empty when absent, without adding it) and the fallback.
    TextureSet textures(std::string_view key) const;
    // Frames loaded under the key (0 when absent).
    int frameCount(std::string_view key) const override;
    // Frame index of the key when it exists, else the fallback texture.
    const sf::Texture& texture(std::string_view key, unsigned index) const;
    // The font under the key; an absent key is added with an empty font.
    sf::Font& font(const std::string& key);

    // Reads the window's icon from its file. One that cannot be read is reported on report in one line
    // naming it, without the graphics library's own words, and gives false.
    static bool loadIcon(const std::string& file, sf::Image& icon, std::ostream& report);

    // The 16x16 pictures the store generates, exposed for tests and tools.
    static sf::Image fallbackImage();
    static sf::Image borderImage(int mask);

private:
    void loadManifest(const std::string& root);
    void generateTextures();
    void writeReport() const;
    void loadFonts(const DataLocation& location);

    // Transparent, so that keys from the content tables are looked up without a copy.
    std::map<std::string, std::vector<sf::Texture>, std::less<>> textureMap;
    std::map<std::string, sf::Font> fonts;
    sf::Texture fallbackTexture;
};

} // namespace trevalon
