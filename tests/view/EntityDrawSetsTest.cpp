// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <SFML/Graphics/RenderTexture.hpp>

#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "support/FrameTextures.hpp"
#include "support/GameResources.hpp"
#include "support/MapBuilder.hpp"
#include "view/EntityDrawSets.hpp"
#include "view/EntityPainter.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

sf::Vector2u middleOf(const sf::FloatRect& r) {
    return {static_cast<unsigned>(r.left + r.width / 2), static_cast<unsigned>(r.top + r.height / 2)};
}

// The ring's colour over whatever lies under it: strong yellow, which neither grass, the tree nor the
// player is.
bool ringColoured(sf::Color c) {
    return c.r > 200 && c.g > 170 && c.b < 140;
}

} // namespace

// However far the view is zoomed out, a ring around the player shows over the canopy that covers it,
// never less than MARKER_SCREEN_RADIUS window pixels across its middle, and it leaves the player's own
// picture uncovered.
TEST(EntityDrawSets, ThePlayersRingShowsAtEveryZoomOverACanopy) {
    constexpr unsigned WINDOW = 700;
    const sf::Color ground(104, 176, 72);
    Tree over(nullptr, WORLD_ORIGIN + 2, WORLD_ORIGIN + 2);        // covers pixels 16..63
    Player player(nullptr, 5, WORLD_ORIGIN + 2, WORLD_ORIGIN + 2); // 32..47
    EntityDrawSets sets;
    sets.paintWith(gameResources());
    sets.addEntity(&over);
    sets.addEntity(&player);
    const sf::FloatRect box = player.hitBox();
    const sf::Vector2f centre(box.left + box.width / 2, box.top + box.height / 2);

    // From the window's own size out to the widest the camera allows.
    for (const float side : {700.0f, 1100.0f, 1600.0f}) {
        SCOPED_TRACE(side);
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(WINDOW, WINDOW));
        target.setView(sf::View(centre, {side, side}));
        target.clear(ground);
        sets.draw(target, sf::FloatRect(centre.x - side / 2, centre.y - side / 2, side, side));
        target.display();
        const sf::Image picture = target.getTexture().copyToImage();

        const float perPixel = side / WINDOW;
        const float radius =
            std::max(EntityPainter::MARKER_RADIUS / perPixel, EntityPainter::MARKER_SCREEN_RADIUS);
        int onRing = 0;
        int elsewhere = 0;
        for (unsigned y = 0; y < WINDOW; ++y) {
            for (unsigned x = 0; x < WINDOW; ++x) {
                if (!ringColoured(picture.getPixel(x, y))) {
                    continue;
                }
                const float d = std::hypot(x + 0.5f - WINDOW / 2.0f, y + 0.5f - WINDOW / 2.0f);
                ++(d > radius - 3.5f && d < radius + 1.0f ? onRing : elsewhere);
            }
        }
        const int around = static_cast<int>(2.0f * 3.14159f * radius);
        EXPECT_GE(onRing, around) << "the ring is two pixels wide all round";
        EXPECT_EQ(elsewhere, 0);
        // The player's own picture inside the ring is not covered by it.
        const float half = box.width / 2 / perPixel;
        for (const float dx : {-half + 1.0f, 0.0f, half - 1.0f}) {
            EXPECT_FALSE(
                ringColoured(picture.getPixel(static_cast<unsigned>(WINDOW / 2.0f + dx), WINDOW / 2)));
        }
    }
}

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
