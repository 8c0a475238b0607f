// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A resource folder made of plain-coloured pictures with the sizes the overlay's layout is built for,
// so that pixel checks do not depend on the look of the real art. The fonts are the real ones.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include "data/GameData.hpp"
#include "data/InventoryState.hpp"
#include "support/ManualClock.hpp"
#include "support/TempDir.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace uitest {

inline const sf::Color STRIP_COLOUR(0, 0, 255);
inline const sf::Color MARKER_COLOUR(255, 255, 0);
inline const sf::Color CELL_COLOUR(0, 255, 0);
inline const sf::Color CRAFT_COLOUR(255, 0, 0);
inline const sf::Color ARROW_COLOUR(255, 255, 255);
inline const sf::Color ICON_COLOUR(255, 0, 255);
inline const sf::Color OTHER_COLOUR(128, 128, 128);

struct PictureShape {
    unsigned width;
    unsigned height;
    sf::Color colour;
    bool hollow; // a one-pixel frame around a transparent inside
};

inline PictureShape pictureFor(const std::string& key) {
    if (key == "toolbar") {
        return {182, 22, STRIP_COLOUR, false};
    }
    if (key == "select_square") {
        return {24, 24, MARKER_COLOUR, true};
    }
    if (key == "inv_case") {
        return {20, 20, CELL_COLOUR, false};
    }
    if (key == "craft") {
        return {135, 27, CRAFT_COLOUR, false}; // frame 1 is resized by the caller
    }
    if (key == "arrow") {
        return {24, 16, ARROW_COLOUR, false};
    }
    for (int item = 1; item < ItemId::Count; ++item) {
        if (key == itemTable[item].name) {
            return {16, 16, ICON_COLOUR, false};
        }
    }
    return {16, 16, OTHER_COLOUR, false};
}

inline sf::Image makePicture(const PictureShape& shape) {
    sf::Image image;
    image.create(shape.width, shape.height, shape.colour);
    if (shape.hollow) {
        for (unsigned y = 1; y + 1 < shape.height; ++y) {
            for (unsigned x = 1; x + 1 < shape.width; ++x) {
                image.setPixel(x, y, sf::Color::Transparent);
            }
        }
    }
    return image;
}

// Writes the plain pictures and the real fonts under root (ending in '/').
inline void writePlainResources(const std::string& root) {
    namespace fs = std::filesystem;
    for (const ManifestFile& file : manifestFiles(textureManifest, root)) {
        fs::create_directories(fs::path(file.file).parent_path());
        PictureShape shape = pictureFor(file.key);
        if (file.key == "craft" && file.file.find("_1.png") != std::string::npos) {
            shape.height = 45;
        }
        makePicture(shape).saveToFile(file.file);
    }
    fs::create_directories(root + "fonts");
    for (const char* font : {"consola.ttf", "frostbite.ttf"}) {
        fs::copy_file(fs::path(TREVALON_SOURCE_DIR) / "resources" / "fonts" / font, root + "fonts/" + font,
                      fs::copy_options::overwrite_existing);
    }
}

// Fixture base: a store loaded from the plain folder, 39 empty slots with cell 0 selected and a clock that
// only the test moves.
class PlainResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempDir>();
        writePlainResources(folder->prefix());
        testing::internal::CaptureStdout(); // the load report
        store = std::make_unique<Resources>(folder->prefix());
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() {
        store.reset();
        folder.reset();
    }

    Resources& resources() { return *store; }

    InventoryState slots;
    ManualClock clock;
    static inline std::unique_ptr<Resources> store;
    static inline std::unique_ptr<TempDir> folder;
};

// Copies the target's picture for pixel checks.
inline sf::Image snapshot(sf::RenderTexture& target) {
    target.display();
    return target.getTexture().copyToImage();
}

inline bool isBlack(sf::Color c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}

// Bounding box, in target pixels, of the pixels that match inside a region.
struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1; // one past the last column
    int bottom = -1;
    bool empty() const { return right < 0; }
};

template <typename Match> inline Box boxOf(const sf::Image& image, sf::IntRect region, Match match) {
    Box box;
    for (int y = region.top; y < region.top + region.height; ++y) {
        for (int x = region.left; x < region.left + region.width; ++x) {
            if (match(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

} // namespace uitest

namespace uitest {

constexpr std::int64_t SLIDE_NS = 200000000;
constexpr std::int64_t POP_NS = 250000000;

// Centre of the window cell of slot s (9..38) in overlay units, window shown, square window.
inline sf::Vector2f cellCentre(int s) {
    const float c = static_cast<float>(s % 3) * 20.0f;
    const float r = static_cast<float>((s - 9) / 3) * 20.0f;
    return {10.0f + 3.0f * c + 30.0f, 48.5f + 3.0f * r + 30.0f};
}

// Where the first crafting panel sits when the window is shown in a square window.
inline const sf::Vector2f FIRST_PANEL_CENTRE(565.0f, 75.0f);
inline const sf::Vector2f AWAY(300.0f, 300.0f); // over neither the grid nor the column

} // namespace uitest

} // namespace trevalon
