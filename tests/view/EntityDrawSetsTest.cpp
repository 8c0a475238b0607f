// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>

#include <SFML/Graphics/RenderTexture.hpp>

#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "support/FrameTextures.hpp"
#include "support/MapBuilder.hpp"
#include "view/EntityDrawSets.hpp"
#include "view/EntityPainter.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

sf::Vector2u middleOf(const sf::FloatRect& r) {
    return {static_cast<unsigned>(r.left + r.width / 2), static_cast<unsigned>(r.top + r.height / 2)};
}

} // namespace

// A tree whose picture lies over the player is drawn see-through, so the player shows under it; a
// tree anywhere else keeps its look.
TEST(EntityDrawSets, ACanopyOverThePlayerLetsItShowThrough) {
    FrameTextures frames(5);
    FrameTextures crowns(5, 48); // a tree's picture covers three squares
    TextureSet treeFrames = crowns.set();
    treeFrames.list = {crowns.frame(4)};                           // a colour no player frame has
    Tree over(nullptr, WORLD_ORIGIN + 3, WORLD_ORIGIN + 3);        // covers pixels 32..79
    Tree apart(nullptr, WORLD_ORIGIN + 6, WORLD_ORIGIN + 2);       // covers 80..127, 16..63
    Player player(nullptr, 5, WORLD_ORIGIN + 2, WORLD_ORIGIN + 2); // 32..47
    const EntityPainter painter({{Tree::PICTURE_KEY, treeFrames}, {Player::PICTURE_KEY, frames.set()}});
    const sf::FloatRect overBounds = over.hitBox();
    const sf::FloatRect playerBounds = player.hitBox();
    sf::FloatRect both;
    ASSERT_TRUE(overBounds.intersects(playerBounds, both));
    ASSERT_FALSE(apart.hitBox().intersects(playerBounds));

    EntityDrawSets sets;
    sets.paintWith(std::make_unique<const EntityPainter>(painter));
    for (Entity* entity : std::initializer_list<Entity*>{&over, &apart, &player}) {
        sets.addEntity(entity);
    }
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(128, 64));
    target.clear(sf::Color::Black);
    sets.draw(target, sf::FloatRect(0, 0, 128, 64));
    target.display();
    const sf::Image picture = target.getTexture().copyToImage();

    const sf::Color treeColour = FrameTextures::colour(4);
    const sf::Color playerColour = painter.sprite(player).getTexture()->copyToImage().getPixel(8, 8);
    ASSERT_NE(playerColour, treeColour);
    const sf::Vector2u shared = middleOf(both);
    const sf::Color seen = picture.getPixel(shared.x, shared.y);
    const auto blend = [](sf::Uint8 top, sf::Uint8 under) {
        return (top * EntityDrawSets::CANOPY_ALPHA + under * (255 - EntityDrawSets::CANOPY_ALPHA)) / 255;
    };
    EXPECT_NEAR(seen.r, blend(treeColour.r, playerColour.r), 2);
    EXPECT_NEAR(seen.g, blend(treeColour.g, playerColour.g), 2);
    EXPECT_NEAR(seen.b, blend(treeColour.b, playerColour.b), 2);
    const sf::Vector2u alone = middleOf(apart.hitBox());
    EXPECT_EQ(picture.getPixel(alone.x, alone.y), treeColour) << "a tree away from the player is opaque";
}

} // namespace trevalon
