// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "map/Square.hpp"
#include "map/SquareGrid.hpp"
#include "support/GameResources.hpp"
#include "support/MapBuilder.hpp"
#include "view/SquarePainter.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

// The 3x3 area fills a 48x48 picture; the centre square's cell starts at (16, 16).
constexpr unsigned PICTURE_SIDE = 48;
// Side of one square's cell in pixels, so the centre cell covers 16 to 31 in both directions.
constexpr unsigned CELL = 16;
// Levels by which a channel of a blended pixel may differ from the value computed here, since the
// graphics card may round differently. Pixels that are not blended are compared exactly.
constexpr int TOLERANCE = 2;
const sf::Color BACKGROUND(0, 0, 255, 255);
const sf::Color SENTINEL(255, 0, 255, 255);

// Built on the first call rather than as a global, so the game resources are not loaded during
// static initialisation. It is shared by the tests and therefore const; a test that needs a hover
// mark sets it on a copy.
const SquarePainter& painter() {
    static const SquarePainter shared(gameResources());
    return shared;
}

// The square painted as its chunk paints it: the wall-reveal rule first, then the picture.
sf::Image render(Square& square, sf::Color background = BACKGROUND, bool hovered = false,
                 MarkKind kind = MarkKind::Acts) {
    // The square may be changed here: a hidden top whose surroundings have opened is revealed for
    // good before it is drawn. Tests that must see painting without that step call the painter
    // directly.
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(PICTURE_SIDE, PICTURE_SIDE));
    target.clear(background);
    if (square.isInChunk()) {
        SquareGrid::reveal(square);
    }
    // A copy, because setHover changes the painter and the mark would otherwise stay for later
    // renders.
    SquarePainter marking = painter();
    if (hovered) {
        marking.setHover(GridPoint{square.x, square.y}, kind);
    }
    marking.draw(square, target);
    // SFML needs display() before the texture is read; without it the contents are not guaranteed
    // to be finished.
    target.display();
    return target.getTexture().copyToImage();
}

// The square's floor alone, as the reference under the top block, outlines and hover mark.
sf::Image renderFloor(const Square& square, sf::Color background = BACKGROUND) {
    // Goes past the painter's draw() and places a single sprite, so no outline, top or mark can
    // get in. The square must have a floor block, since it is dereferenced, but it need not belong
    // to a chunk.
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(PICTURE_SIDE, PICTURE_SIDE));
    target.clear(background);
    sf::Sprite sprite;
    sprite.setPosition(SquarePainter::cornerInChunk(square));
    painter().applyBlock(*square.floor(), sprite);
    target.draw(sprite);
    target.display();
    return target.getTexture().copyToImage();
}

::testing::AssertionResult near(sf::Color actual, sf::Color expected, unsigned x, unsigned y) {
    // Channels are promoted to int before the subtraction, so a difference may be negative and abs
    // works. Alpha is not compared.
    if (std::abs(actual.r - expected.r) <= TOLERANCE && std::abs(actual.g - expected.g) <= TOLERANCE &&
        std::abs(actual.b - expected.b) <= TOLERANCE) {
        return ::testing::AssertionSuccess();
    }
    // The coordinates serve the message alone. Callers pass them relative to the cell, 0 to 15,
    // not to the whole picture.
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(actual.r) << ", " << int(actual.g) << ", "
           << int(actual.b) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

// Colour of a texel multiplied by tint and blended over background by its alpha.
sf::Color shaded(sf::Color texel, sf::Color tint, sf::Color background) {
    // For example, an opaque texel channel of 200 under a tint of 170 gives 200 * 170 / 255 =
    // 133.3, and with alpha 1 the background drops out, leaving 133. The added 0.5 rounds to
    // nearest, as the cast cuts off the fraction.
    const auto mix = [&](sf::Uint8 t, sf::Uint8 c, sf::Uint8 b) {
        const double source = t * c / 255.0;
        const double alpha = texel.a * tint.a / (255.0 * 255.0);
        return static_cast<sf::Uint8>(source * alpha + b * (1.0 - alpha) + 0.5);
    };
    // The backgrounds are opaque, so the blended result is opaque too.
    return {mix(texel.r, tint.r, background.r), mix(texel.g, tint.g, background.g),
            mix(texel.b, tint.b, background.b), 255};
}

// Returns void because ASSERT macros need it. A failed ASSERT leaves this helper but not the
// calling test, which goes on.
void expectOnlyCellDrawn(const sf::Image& picture, sf::Color background) {
    for (unsigned y = 0; y < PICTURE_SIDE; ++y) {
        for (unsigned x = 0; x < PICTURE_SIDE; ++x) {
            const bool inCell = x >= CELL && x < 2 * CELL && y >= CELL && y < 2 * CELL;
            if (!inCell) {
                ASSERT_EQ(picture.getPixel(x, y), background) << x << ", " << y;
            }
        }
    }
}

// The centre's top texture shaded by tint over the background, cell pixel by cell pixel.
void expectShadedTop(const sf::Image& picture, const std::string& key, sf::Color tint) {
    // Frame 0 is read back as an image and indexed without a bounds check, so the texture must be
    // at least 16x16. The expected colours are then worked out texel by texel, which also proves
    // that the picture is neither shifted nor scaled.
    const sf::Image texture = gameResources().textures(key).frameOrFallback(0)->copyToImage();
    for (unsigned y = 0; y < CELL; ++y) {
        for (unsigned x = 0; x < CELL; ++x) {
            const sf::Color expected = shaded(texture.getPixel(x, y), tint, BACKGROUND);
            ASSERT_TRUE(near(picture.getPixel(CELL + x, CELL + y), expected, x, y));
        }
    }
    expectOnlyCellDrawn(picture, BACKGROUND);
}

// The centre square of a 3x3 area with the given tops and no floor drawing (type 1 floors),
// adopted by a chunk.
Square* adoptedCentre(SquareGrid& grid, const AreaTypes& tops, int floor = BlockType::Empty) {
    // The chunk adopts the centre after the whole area is in place. The eight neighbours stay
    // without a chunk: they count for the centre's walls but are not drawn.
    Square* centre = addArea(grid, tops, floor)[CENTRE_INDEX];
    centre->joinChunk(0, 0);
    return centre;
}

} // namespace

TEST(SquarePicture, DrawsNothingUntilAChunkAdoptsIt) {
    SquareGrid grid(gameResources());
    // Walls around, a top, a water floor and a hover mark are all present, so a square that drew
    // any of them before joining a chunk would change some pixel.
    Square* centre = addArea(grid, ring(BlockType::Stone, BlockType::Cobblestone), BlockType::Water)[4];
    const sf::Image picture = render(*centre, BACKGROUND, true);
    for (unsigned y = 0; y < PICTURE_SIDE; ++y) {
        for (unsigned x = 0; x < PICTURE_SIDE; ++x) {
            ASSERT_EQ(picture.getPixel(x, y), BACKGROUND) << x << ", " << y;
        }
    }
}

TEST(SquarePicture, OutlinesTheSidesThatTouchWalls) {
    SquareGrid grid(gameResources());
    AreaTypes tops = ring(BlockType::Empty, BlockType::Empty);
    tops[1] = BlockType::Stone;       // N
    tops[3] = BlockType::Cobblestone; // W
    Square* centre = adoptedCentre(grid, tops);
    // 130 is 128 + 2, one bit for each of the two walls. Checked first, so that a wrong mask is
    // told apart from a wrong outline.
    ASSERT_EQ(centre->top()->solidNeighbourMask(), 130);

    const sf::Image picture = render(*centre);
    for (unsigned y = 0; y < CELL; ++y) {
        for (unsigned x = 0; x < CELL; ++x) {
            // The north wall whitens row 0 and the west wall column 0. They share the corner, so
            // 16 + 16 - 1 = 31 pixels are white and the rest show the background through the empty
            // floor.
            const sf::Color expected = (x == 0 || y == 0) ? sf::Color::White : BACKGROUND;
            ASSERT_EQ(picture.getPixel(CELL + x, CELL + y), expected) << x << ", " << y;
        }
    }
    expectOnlyCellDrawn(picture, BACKGROUND);
}

TEST(SquarePicture, NoWallAroundLeavesTheFloorAsItIs) {
    SquareGrid grid(gameResources());
    Square* centre = adoptedCentre(grid, ring(BlockType::Empty, BlockType::Empty), BlockType::Sand);
    ASSERT_EQ(centre->top()->solidNeighbourMask(), 0);

    // Compared exactly with the floor drawn alone: with mask 0 neither the empty top nor the
    // outline may leave a trace, not even a blending error.
    const sf::Image picture = render(*centre);
    const sf::Image floorOnly = renderFloor(*centre);
    for (unsigned y = 0; y < PICTURE_SIDE; ++y) {
        for (unsigned x = 0; x < PICTURE_SIDE; ++x) {
            ASSERT_EQ(picture.getPixel(x, y), floorOnly.getPixel(x, y)) << x << ", " << y;
        }
    }
    expectOnlyCellDrawn(picture, BACKGROUND);
}

TEST(SquarePicture, HiddenStoneIsUnknownRockUntilRevealedThenGrey) {
    SquareGrid grid(gameResources());
    const Area area = addArea(grid, ring(BlockType::Stone, BlockType::Stone), BlockType::Empty);
    Square* centre = area[CENTRE_INDEX];
    centre->joinChunk(0, 0);

    // White as tint leaves the texture's own colours, so this expects the unknown rock untouched.
    expectShadedTop(render(*centre), "unknown_rock", sf::Color::White);
    EXPECT_TRUE(centre->top()->isHidden());

    // Opening the wall above reveals the stone at its next redraw, and for good: outlines are not
    // drawn over a solid top even though its mask is not 255.
    grid.placeBlock(area[1], BlockType::Empty, true, false, 0, {});
    // The change to the neighbour must queue the centre as well, or its chunk would go on showing
    // the unknown rock.
    ASSERT_EQ(grid.redrawSet().count(centre), 1u);
    expectShadedTop(render(*centre), "stone", sf::Color(170, 170, 170));
    // The wall is closed again after the render above has revealed the stone. It stays grey,
    // because revealing is remembered and not worked out from the neighbours each time.
    grid.placeBlock(area[1], BlockType::Stone, true, false, 0, {});
    expectShadedTop(render(*centre), "stone", sf::Color(170, 170, 170));
}

namespace {

// The cell of the centre square, pixel by pixel.
std::vector<sf::Color> cellPixels(const sf::Image& picture) {
    // Row by row from the top left, 256 colours, so two cells can be compared with a single ==.
    std::vector<sf::Color> cell;
    for (unsigned y = CELL; y < 2 * CELL; ++y) {
        for (unsigned x = CELL; x < 2 * CELL; ++x) {
            cell.push_back(picture.getPixel(x, y));
        }
    }
    return cell;
}

// Whether the whole cell stands apart from colour: every pixel at least `by` away in sum of channels.
bool standsApartFrom(const std::vector<sf::Color>& cell, sf::Color colour, int by) {
    for (const sf::Color c : cell) {
        // With by = 90 against black, a pixel of (30, 30, 30) sums to 90 and passes, while (30,
        // 30, 29) sums to 89 and fails the whole cell.
        if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < by) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(SquarePicture, HiddenRockIsNotTheVoidAndTellsNothingOfWhatItIs) {
    // Over the black where nothing is drawn, as beyond the world's edge.
    const sf::Color voidBlack = sf::Color::Black;
    struct Row {
        int top;
        int rotation;
    };
    // Different types and quarter turns, so that neither the block nor its rotation can show
    // through the unknown rock.
    const Row rows[] = {{BlockType::Stone, 0}, {BlockType::Cobblestone, 0}, {BlockType::Logs, 1},
                        {BlockType::Stone, 3}, {BlockType::Grass, 0},       {BlockType::Sand, 2}};
    std::vector<sf::Color> first;
    for (const Row& row : rows) {
        // A new grid for each row, since the row ends by opening a wall and revealing its block.
        SquareGrid grid(gameResources());
        const Area area = addArea(grid, ring(BlockType::Stone, row.top), BlockType::Water);
        Square* centre = area[CENTRE_INDEX];
        // Placed a second time for its rotation, which addArea does not take.
        grid.placeBlock(centre, row.top, true, false, row.rotation, {});
        centre->joinChunk(0, 0);
        ASSERT_TRUE(centre->top()->isHidden()) << "type " << row.top;

        const std::vector<sf::Color> hidden = cellPixels(render(*centre, voidBlack));
        EXPECT_TRUE(standsApartFrom(hidden, voidBlack, 90)) << "type " << row.top << " looks like the void";
        // The first row becomes the reference and trivially equals itself; the later ones must
        // match it pixel for pixel.
        if (first.empty()) {
            first = hidden;
        }
        EXPECT_EQ(hidden, first) << "type " << row.top << " turned " << row.rotation << " gives itself away";

        // Revealed, the same block shows what it is, and that is not the unknown rock.
        grid.placeBlock(area[1], BlockType::Empty, true, false, 0, {});
        // render() applies the reveal rule before painting, so opening the wall is enough to show
        // the block.
        const std::vector<sf::Color> revealed = cellPixels(render(*centre, voidBlack));
        EXPECT_NE(revealed, hidden) << "type " << row.top;
    }
}

TEST(SquarePicture, AnIdleMarkLooksUnlikeTheMarkOfASquareThatActs) {
    SquareGrid grid(gameResources());
    Square* centre = adoptedCentre(grid, ring(BlockType::Empty, BlockType::Empty), BlockType::Stone);
    const sf::Image floorOnly = renderFloor(*centre);
    const sf::Image acts = render(*centre, BACKGROUND, true, MarkKind::Acts);
    const sf::Image idle = render(*centre, BACKGROUND, true, MarkKind::Idle);
    expectOnlyCellDrawn(idle, BACKGROUND);
    // The channels add up as int, so the sum reaches 765 without wrapping.
    const auto sum = [](sf::Color c) { return c.r + c.g + c.b; };
    // Inside, the idle mark darkens the floor where the other lightens it; its rim is a light frame.
    const unsigned inside = CELL + CELL / 2;
    EXPECT_LT(sum(idle.getPixel(inside, inside)), sum(floorOnly.getPixel(inside, inside)));
    EXPECT_GT(sum(acts.getPixel(inside, inside)), sum(floorOnly.getPixel(inside, inside)));
    // Runs from 17 to 30 and leaves out the corners: there the pixel one step inwards would itself
    // lie on the adjoining rim, and no step in brightness could be expected.
    for (unsigned i = CELL + 1; i + 1 < 2 * CELL; ++i) {
        EXPECT_GT(sum(idle.getPixel(i, CELL)), sum(idle.getPixel(i, CELL + 1)) + 60) << "top rim at " << i;
        EXPECT_GT(sum(idle.getPixel(CELL, i)), sum(idle.getPixel(CELL + 1, i)) + 60) << "left rim at " << i;
    }
}

TEST(SquarePicture, HoverMarkGoesOverEverything) {
    SquareGrid grid(gameResources());
    AreaTypes tops = ring(BlockType::Empty, BlockType::Empty);
    tops[1] = BlockType::Stone; // N: the top row is outlined
    Square* centre = adoptedCentre(grid, tops, BlockType::Water);

    const sf::Image picture = render(*centre, BACKGROUND, true);
    const sf::Image floorOnly = renderFloor(*centre);
    // A white layer of alpha 100 over c: c * 155 / 255 + 100. A channel of 51 becomes 31 + 100 =
    // 131, and 0 becomes 100.
    const auto lightened = [](sf::Uint8 c) { return static_cast<sf::Uint8>(c * 155 / 255.0 + 100 + 0.5); };
    for (unsigned y = 0; y < CELL; ++y) {
        for (unsigned x = 0; x < CELL; ++x) {
            // Row 0 holds the white outline of the north wall, and 255 stays 255 under the mark.
            // The other rows must show the lightened water.
            const sf::Color under = y == 0 ? sf::Color::White : floorOnly.getPixel(CELL + x, CELL + y);
            const sf::Color expected(lightened(under.r), lightened(under.g), lightened(under.b));
            ASSERT_TRUE(near(picture.getPixel(CELL + x, CELL + y), expected, x, y));
        }
    }
    expectOnlyCellDrawn(picture, BACKGROUND);
}

TEST(SquarePicture, TurnedFloorCoversTheSameCell) {
    // A quarter turn clockwise sends texel (x, y) to (15 - y, x); the turned pictures must be the
    // unturned one turned, inside the same cell.
    const auto turnedOnce = [](const sf::Image& cell) {
        sf::Image turned;
        turned.create(CELL, CELL);
        for (unsigned y = 0; y < CELL; ++y) {
            for (unsigned x = 0; x < CELL; ++x) {
                // Texel (0, 0) goes to (15, 0), and (3, 5) to (10, 3).
                turned.setPixel(CELL - 1 - y, x, cell.getPixel(x, y));
            }
        }
        return turned;
    };
    const auto cellOf = [](const sf::Image& picture) {
        sf::Image cell;
        cell.create(CELL, CELL);
        // The rectangle is left, top, width and height, which all happen to be 16 for the centre
        // cell.
        cell.copy(
            picture, 0, 0,
            {static_cast<int>(CELL), static_cast<int>(CELL), static_cast<int>(CELL), static_cast<int>(CELL)});
        return cell;
    };

    SquareGrid grid(gameResources());
    Square* centre = adoptedCentre(grid, ring(BlockType::Empty, BlockType::Empty), BlockType::Sand);
    // The unturned cell, the starting point for the expected pictures.
    sf::Image expected = cellOf(render(*centre, SENTINEL));
    for (int rotation = 1; rotation < 4; ++rotation) {
        // The third argument, false, puts the block on the floor; true would make it the top.
        grid.placeBlock(centre, BlockType::Sand, false, false, rotation, {});
        const sf::Image picture = render(*centre, SENTINEL);
        expectOnlyCellDrawn(picture, SENTINEL);
        // Turned one step further on each pass, so the rotations must be tried in the order 1, 2,
        // 3 for the two to stay in step.
        expected = turnedOnce(expected);
        const sf::Image cell = cellOf(picture);
        for (unsigned y = 0; y < CELL; ++y) {
            for (unsigned x = 0; x < CELL; ++x) {
                ASSERT_EQ(cell.getPixel(x, y), expected.getPixel(x, y))
                    << "rotation " << rotation << " at " << x << ", " << y;
            }
        }
    }
}

TEST(SquarePicture, TurnedGrassKeepsItsTint) {
    // A turn moves the texels around the cell; their sum, and so the mean colour, stays the same.
    const auto meanOfCell = [](const sf::Image& picture) {
        // Summed as doubles and divided by the 256 pixels, which keeps fractions that rounding
        // each step would lose.
        double r = 0.0, g = 0.0, b = 0.0;
        for (unsigned y = CELL; y < 2 * CELL; ++y) {
            for (unsigned x = CELL; x < 2 * CELL; ++x) {
                const sf::Color c = picture.getPixel(x, y);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        }
        const double n = CELL * CELL;
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    SquareGrid grid(gameResources());
    Square* centre = adoptedCentre(grid, ring(BlockType::Empty, BlockType::Empty));
    grid.placeBlock(centre, BlockType::Grass, false, false, 0, {0.35f});
    const auto tinted = meanOfCell(render(*centre));
    grid.placeBlock(centre, BlockType::Grass, false, false, 0, {});
    const auto white = meanOfCell(render(*centre));
    // Makes sure the tint can be seen at all. If tinted and white looked alike, the comparisons
    // below would pass even when a turn lost the tint.
    ASSERT_GT(white[1] - tinted[1], 5.0) << "the tint darkens green";

    // The untinted grass replaced the tinted one, so it is put back before turning.
    grid.placeBlock(centre, BlockType::Grass, false, false, 0, {0.35f});
    for (int turn = 1; turn <= 3; ++turn) {
        // The top is empty, so the turn goes to the floor, one quarter at a time.
        grid.rotateBlock(centre, true);
        ASSERT_EQ(centre->floor()->getRotation(), turn);
        const auto turned = meanOfCell(render(*centre));
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(turned[channel], tinted[channel], 1.0) << "turn " << turn << ", channel " << channel;
        }
    }
}

TEST(SquarePicture, PaintingAgreesWithTheMapAndChangesNothing) {
    SquareGrid grid(gameResources());
    const Area area = addArea(grid, ring(BlockType::Stone, BlockType::Stone), BlockType::Empty);
    Square* centre = area[CENTRE_INDEX];
    centre->joinChunk(0, 0);
    // Taken as a copy to compare with after the painting and after the wall has been opened and
    // closed.
    const BlockState before = centre->top()->state();

    // A hidden wall paints as unknown rock, however often it is painted, and stays hidden.
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(PICTURE_SIDE, PICTURE_SIDE));
    for (int pass = 0; pass < 2; ++pass) {
        target.clear(BACKGROUND);
        // Drawn directly, without the reveal step that render() puts first, so a change of state
        // here could come from painting alone. Two passes show that the first leaves nothing
        // behind for the second.
        painter().draw(*centre, target);
        target.display();
        expectShadedTop(target.getTexture().copyToImage(), "unknown_rock", sf::Color::White);
        EXPECT_TRUE(centre->top()->isHidden());
        EXPECT_EQ(centre->top()->state(), before);
    }

    // Opened above, it paints grey since it shows, but only the map's rule reveals it for good.
    grid.placeBlock(area[1], BlockType::Empty, true, false, 0, {});
    // sprites() is asked for the sprites without drawing them. The grey tint follows from the open
    // wall at this moment, not from a remembered reveal.
    EXPECT_EQ(painter().sprites(*centre).top.getColor(), sf::Color(170, 170, 170));
    EXPECT_FALSE(centre->top()->isRevealed());
    // Closing the wall hides the stone again, unlike in the test that renders in between, because
    // SquareGrid::reveal was not called while it was open.
    grid.placeBlock(area[1], BlockType::Stone, true, false, 0, {});
    // Addresses are compared: the sprite must use the store's own texture and not a copy of it.
    EXPECT_EQ(painter().sprites(*centre).top.getTexture(), &gameResources().texture("unknown_rock", 0));
    EXPECT_EQ(centre->top()->state(), before);
}

TEST(SquarePicture, OutlinesComeFromTheStore) {
    EXPECT_EQ(gameResources().textures("border").list.size(), static_cast<std::size_t>(BORDER_TEXTURES));
    SquareGrid grid(gameResources());
    // Empty but with stone on its eight sides, so its mask is 255, and the mask picks the
    // outline's texture.
    Square* centre = adoptedCentre(grid, ring(BlockType::Stone, BlockType::Empty));
    EXPECT_EQ(painter().sprites(*centre).border.getTexture(), &gameResources().texture("border", 255));
}

} // namespace trevalon
