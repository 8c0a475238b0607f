// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Camera.hpp"

namespace trevalon {

namespace {

Camera cameraOfWidth(float width) {
    // The view is square, so a single number sets both sides, and a test can start from a chosen
    // width without zooming to it first.
    return Camera(sf::View(sf::Vector2f(350, 350), sf::Vector2f(width, width)));
}

} // namespace

TEST(CameraTest, CentreIsComputedInSinglePrecision) {
    // World pixels are 16 to a square with the origin at square 20000000: 20000100.25 gives 100.25
    // * 16 = 1604. The subtraction has to happen in double, since a float near 20000000 holds only
    // even whole numbers and would lose the .5 of the first row. The last row shows the rounding
    // of the result: 19999999 * 16 = 319999984 lies halfway between two floats and becomes
    // 320000000.
    const struct {
        double x, y;
        sf::Vector2f centre;
    } cases[] = {
        {20000000.5, 20000000.5, {8.0f, 8.0f}},
        {20000000.0, 19999999.0, {0.0f, -16.0f}},
        {20000100.25, 20000000.75, {1604.0f, 12.0f}},
        {0.0, 39999999.0, {-320000000.0f, 320000000.0f}},
    };
    Camera camera = cameraOfWidth(700);
    for (const auto& c : cases) {
        camera.centreOn(c.x, c.y);
        EXPECT_EQ(camera.centre(), c.centre);
        EXPECT_EQ(camera.view().getCenter(), c.centre);
    }
}

TEST(CameraTest, ZoomStepsScaleTheVisibleArea) {
    // A positive step zooms out and divides the width by 0.95, a negative one multiplies by it.
    // Steps compound: -2 gives 700 * 0.9025 = 631.75.
    const struct {
        int steps;
        double width;
    } cases[] = {
        {0, 700.0}, {1, 700 / 0.95}, {-1, 700 * 0.95}, {-2, 700 * 0.95 * 0.95}, {3, 700 / 0.95 / 0.95 / 0.95},
    };
    for (const auto& c : cases) {
        Camera camera = cameraOfWidth(700);
        camera.zoom(c.steps);
        EXPECT_NEAR(camera.view().getSize().x, c.width, 0.01) << c.steps;
        EXPECT_NEAR(camera.view().getSize().y, c.width, 0.01) << c.steps;
    }
}

TEST(CameraTest, ZoomingInStopsBelowTheLeastWidthTestedBeforeTheChange) {
    // The limit looks at the width before the step, not at the result: 64 may still shrink to
    // 60.8, while 63 is refused. Zooming out from 63 stays possible, so a view below the limit is
    // not stuck there.
    const struct {
        float width;
        int steps;
        bool changes;
    } cases[] = {
        {63, -1, false},
        {63, 1, true},
        {64, -1, true},
    };
    for (const auto& c : cases) {
        Camera camera = cameraOfWidth(c.width);
        camera.zoom(c.steps);
        // Exact comparison works here because a refused step must leave the width untouched, not
        // merely close.
        EXPECT_EQ(camera.view().getSize().x != c.width, c.changes) << c.width << " " << c.steps;
    }
}

// Zooming out ends exactly where the view's larger side reaches the limit, or the window's own larger
// side when the window is larger: its whole area always shows.
TEST(CameraTest, ZoomingOutStopsAtTheWidestSideOrTheWindowsOwn) {
    constexpr float WIDEST = Camera::MAX_ZOOM_SIDE;
    // The smaller side follows the window's shape: at 1280 by 720 it ends at 720 / 1280 = 0.5625
    // of the larger one.
    const struct {
        sf::Vector2f window;
        int stepsIn; // zoomed in first
        sf::Vector2f widest;
    } cases[] = {
        {{700, 700}, 0, {WIDEST, WIDEST}},
        {{700, 700}, 5, {WIDEST, WIDEST}},
        {{1280, 720}, 0, {WIDEST, WIDEST * 720 / 1280}},
        {{720, 1280}, 0, {WIDEST * 720 / 1280, WIDEST}},
        {{1920, 1080}, 0, {1920, 1080}}, // wider than the limit: its own size
        {{4000, 4000}, 0, {4000, 4000}},
        {{4000, 4000}, 3, {4000, 4000}},
        {{6000, 1000}, 2, {6000, 1000}},
    };
    for (const auto& c : cases) {
        Camera camera(sf::View(sf::Vector2f(0, 0), c.window));
        camera.zoom(-c.stepsIn);
        // Far more steps than needed, so that the limit is what ends the zoom: from 700, 20 steps
        // would already pass 1920.
        for (int step = 0; step < 200; ++step) {
            camera.zoom(1);
        }
        EXPECT_NEAR(camera.view().getSize().x, c.widest.x, 0.01) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(camera.view().getSize().y, c.widest.y, 0.01) << c.window.x << "x" << c.window.y;
        // The larger side must land on the limit exactly, while the other side is allowed a
        // rounding error above.
        EXPECT_EQ(std::max(camera.view().getSize().x, camera.view().getSize().y), camera.widestSide());
        camera.zoom(3); // at the limit already: no change
        EXPECT_EQ(std::max(camera.view().getSize().x, camera.view().getSize().y), camera.widestSide());
    }
    // A resized window brings its own limit.
    Camera camera = cameraOfWidth(700);
    // The larger side, 5000, becomes the limit, and the resized view already fills it, so the step
    // out changes nothing.
    camera.resize({5000, 3000});
    camera.zoom(1);
    EXPECT_EQ(camera.view().getSize(), sf::Vector2f(5000, 3000));
    camera.resize({800, 600});
    // A hundred steps in one call are held at the limit just as single steps are.
    camera.zoom(100);
    EXPECT_EQ(camera.view().getSize().x, WIDEST);
}

TEST(CameraTest, ResizeDiscardsTheZoomAndKeepsTheCentre) {
    Camera camera = cameraOfWidth(700);
    camera.centreOn(20000007.6875, 20000028.5); // world pixel (123, 456)
    // Without a zoom in place, the size check after the resize could not tell whether the zoom was
    // discarded.
    camera.zoom(3);
    camera.resize({1000, 500});
    EXPECT_EQ(camera.view().getSize(), sf::Vector2f(1000, 500));
    EXPECT_EQ(camera.view().getCenter(), sf::Vector2f(123, 456));
    // The rectangle starts half a view from the centre: 123 - 500 = -377 and 456 - 250 = 206.
    EXPECT_EQ(camera.visibleRect(), sf::FloatRect(-377, 206, 1000, 500));
}

TEST(CameraTest, AMinimisedWindowKeepsTheView) {
    Camera camera = cameraOfWidth(700);
    camera.zoom(2);
    const sf::Vector2f zoomed = camera.view().getSize();
    // One zero side is enough for the resize to be ignored, zoom included.
    for (const sf::Vector2u empty : {sf::Vector2u(0, 0), sf::Vector2u(0, 300), sf::Vector2u(300, 0)}) {
        camera.resize(empty);
        EXPECT_EQ(camera.view().getSize(), zoomed);
    }
    // The first real size after that counts as an ordinary resize and drops the zoom kept until
    // then.
    camera.resize({800, 600}); // restored
    EXPECT_EQ(camera.view().getSize(), sf::Vector2f(800, 600));
}

} // namespace trevalon
