// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/PicturePool.hpp"

#include <utility>

#include "data/GameData.hpp"

namespace trevalon {

// Lends chunk pictures and counts those that are out. Ownership moves with the pointer, so the
// count is all the pool keeps of a lent picture. A returned one goes to the end of the spares,
// uncleared, and is the first to be lent again.
PicturePool::PicturePool(std::size_t size, Factory make) : poolSize(size), factory(std::move(make)) {}

std::unique_ptr<sf::RenderTexture> PicturePool::take() {
    std::unique_ptr<sf::RenderTexture> picture;
    if (!spare.empty()) {
        picture = std::move(spare.back());
        spare.pop_back();
    } else if (factory) {
        picture = factory();
    }
    // A picture that could not be made is not counted, so live() stays right.
    if (picture != nullptr) {
        ++handedOut;
    }
    return picture;
}

void PicturePool::give(std::unique_ptr<sf::RenderTexture> picture) {
    if (picture == nullptr) {
        return;
    }
    if (handedOut > 0) {
        --handedOut;
    }
    spare.push_back(std::move(picture));
}

void PicturePool::shrink(std::size_t count) {
    // With a size of 10, 8 lent and 5 spare, shrink(2) goes from 13 to 11; the next one stops at
    // 10.
    for (; count > 0 && !spare.empty() && live() > poolSize; --count) {
        spare.pop_back();
    }
}

std::unique_ptr<sf::RenderTexture> PicturePool::createPicture() {
    auto picture = std::make_unique<sf::RenderTexture>();
    if (!picture->create(CHUNK_PIXELS, CHUNK_PIXELS)) {
        return nullptr;
    }
    picture->clear(sf::Color::Transparent);
    return picture;
}

} // namespace trevalon
