// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Resources.hpp"

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include <SFML/System/Err.hpp>

#include "data/FontCatalogue.hpp"
#include "data/GameData.hpp"

namespace trevalon {

namespace {

constexpr unsigned GENERATED_SIDE = 16;

// Mask bits clockwise from the top-left corner: corners on even bits, edges on odd bits.
bool borderPixelSet(int mask, unsigned x, unsigned y) {
    const unsigned last = GENERATED_SIDE - 1;
    const bool top = y == 0;
    const bool right = x == last;
    const bool bottom = y == last;
    const bool left = x == 0;
    return ((mask & 1) && top && left) || ((mask & 2) && top) || ((mask & 4) && top && right) ||
           ((mask & 8) && right) || ((mask & 16) && bottom && right) || ((mask & 32) && bottom) ||
           ((mask & 64) && bottom && left) || ((mask & 128) && left);
}

// A named pipe, a device or a folder where a picture or a font should be: opening it can wait for
// ever (a pipe with no writer), so it is refused before the graphics library tries. A missing file is
// left to the library, which says why in its own words.
bool unfitForLoading(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

bool loadFont(sf::Font& font, const std::string& path) {
    if (unfitForLoading(path)) {
        sf::err() << "Failed to load font \"" << path << "\" (not a regular file)" << std::endl;
        return false;
    }
    return font.loadFromFile(path);
}

// The font's own file, else the file of its family among the system's fonts. A family the system
// lacks is reported, naming it, and leaves the font empty.
bool loadFont(sf::Font& font, const DataLocation::Font& source, const FontCatalogue* catalogue) {
    if (!source.file.empty() || catalogue == nullptr) {
        return loadFont(font, source.file);
    }
    const std::string file = catalogue->fileOf(source.family);
    if (file.empty()) {
        std::cerr << "trevalon: no font of the family '" << source.family
                  << "' is installed: the texts written with it stay blank" << std::endl;
        font = sf::Font(); // not the other font that the same work font may hold
        return false;
    }
    return loadFont(font, file);
}

// Keeps the graphics library's error stream out of the console while it lives.
class QuietLibrary {
public:
    QuietLibrary() : previous(sf::err().rdbuf(swallowed.rdbuf())) {}
    ~QuietLibrary() { sf::err().rdbuf(previous); }
    QuietLibrary(const QuietLibrary&) = delete;
    QuietLibrary& operator=(const QuietLibrary&) = delete;

private:
    std::ostringstream swallowed;
    std::streambuf* previous;
};

} // namespace

Resources::Resources(const DataLocation& location) {
    loadManifest(location.pictures);
    generateTextures();
    writeReport();
    loadFonts(location);
}

Resources::Resources(const std::string& root) : Resources(DataLocation::folder(root)) {}

void Resources::loadManifest(const std::string& root) {
    sf::Texture work;
    for (const ManifestFile& file : manifestFiles(textureManifest, root)) {
        if (!unfitForLoading(file.file) && work.loadFromFile(file.file)) {
            textureMap[file.key].push_back(work);
        } else {
            std::cout << "Impossible d'ouvrir le fichier " << file.path << " (" << file.frames << ") !\n"
                      << "\n";
        }
    }
}

bool Resources::loadIcon(const std::string& file, sf::Image& icon, std::ostream& report) {
    bool loaded = false;
    if (!unfitForLoading(file)) {
        const QuietLibrary quiet; // the one line below says it all
        loaded = icon.loadFromFile(file);
    }
    if (!loaded) {
        report << "trevalon: " << file << ": the window's icon cannot be read: the window has none"
               << std::endl;
    }
    return loaded;
}

sf::Image Resources::fallbackImage() {
    sf::Image image;
    image.create(GENERATED_SIDE, GENERATED_SIDE, sf::Color::Black);
    for (unsigned y = 0; y < GENERATED_SIDE; ++y) {
        for (unsigned x = 0; x < GENERATED_SIDE; ++x) {
            image.setPixel(x, y, (x + y) % 2 == 1 ? sf::Color::White : sf::Color::Black);
        }
    }
    // Stripes on the top rows make the fallback recognisable whatever its rotation.
    for (unsigned x = 0; x < GENERATED_SIDE; ++x) {
        image.setPixel(x, 0, sf::Color::White);
        image.setPixel(x, 1, sf::Color::Black);
        image.setPixel(x, 2, sf::Color::White);
        image.setPixel(x, 3, sf::Color::Black);
    }
    return image;
}

sf::Image Resources::borderImage(int mask) {
    sf::Image image;
    image.create(GENERATED_SIDE, GENERATED_SIDE, sf::Color::Black);
    image.createMaskFromColor(sf::Color::Black, 0);
    for (unsigned y = 0; y < GENERATED_SIDE; ++y) {
        for (unsigned x = 0; x < GENERATED_SIDE; ++x) {
            if (borderPixelSet(mask, x, y)) {
                image.setPixel(x, y, sf::Color::White);
            }
        }
    }
    return image;
}

void Resources::generateTextures() {
    fallbackTexture.loadFromImage(fallbackImage());
    std::vector<sf::Texture>& borders = textureMap["border"];
    borders.reserve(BORDER_TEXTURES);
    sf::Texture work;
    for (int mask = 0; mask < BORDER_TEXTURES; ++mask) {
        work.loadFromImage(borderImage(mask));
        borders.push_back(work);
    }
}

void Resources::writeReport() const {
    std::cout << "Loaded data :\n"
              << "\n";
    for (const auto& [key, frames] : textureMap) {
        std::cout << "- '" << key << "' : " << frames.size() << "\n";
    }
}

void Resources::loadFonts(const DataLocation& location) {
    // The system's fonts are listed only when a font is asked for by family.
    std::unique_ptr<FontCatalogue> catalogue;
    if (location.defaultFont.file.empty() || location.titleFont.file.empty()) {
        catalogue = std::make_unique<FontCatalogue>();
    }
    // A font that fails to load stays empty: its texts are simply invisible.
    sf::Font work;
    loadFont(work, location.defaultFont, catalogue.get());
    fonts["default"] = work;
    loadFont(work, location.titleFont, catalogue.get());
    fonts["title"] = work;
}

TextureSet Resources::textures(std::string_view key) const {
    TextureSet set;
    set.fallback = &fallbackTexture;
    const auto found = textureMap.find(key);
    if (found != textureMap.end()) {
        for (const sf::Texture& frame : found->second) {
            set.list.push_back(&frame);
        }
    }
    return set;
}

int Resources::frameCount(std::string_view key) const {
    const auto found = textureMap.find(key);
    return found == textureMap.end() ? 0 : static_cast<int>(found->second.size());
}

const sf::Texture& Resources::texture(std::string_view key, unsigned index) const {
    const auto found = textureMap.find(key);
    if (found != textureMap.end() && index < found->second.size()) {
        return found->second[index];
    }
    return fallbackTexture;
}

sf::Font& Resources::font(const std::string& key) {
    return fonts[key];
}

} // namespace trevalon
