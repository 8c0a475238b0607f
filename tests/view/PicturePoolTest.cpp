// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "view/PicturePool.hpp"

namespace trevalon {

namespace {

// A pool whose pictures are plain render textures never created on the GPU, counted as they are made.
struct CountingPool {
    // The factory lambda captures this, so a CountingPool has to stay where it was built: a copy
    // or move would leave its pool calling back into the old object.
    explicit CountingPool(std::size_t size)
        : pool(size, [this]() -> std::unique_ptr<sf::RenderTexture> {
              // Counted before failing is looked at, so a refused picture counts as an attempt
              // too.
              ++made;
              return failing ? nullptr : std::make_unique<sf::RenderTexture>();
          }) {}

    int made = 0;
    bool failing = false;
    // Declared last so that made and failing have their values before the pool, which holds the
    // lambda that uses them, is constructed.
    PicturePool pool;
};

} // namespace

TEST(PicturePool, SparePicturesAreReusedBeforeNewOnesAreMade) {
    CountingPool counting(2);
    PicturePool& pool = counting.pool;
    std::unique_ptr<sf::RenderTexture> first = pool.take();
    sf::RenderTexture* firstAddress = first.get();
    EXPECT_EQ(counting.made, 1);
    EXPECT_EQ(pool.inUse(), 1u);
    EXPECT_TRUE(pool.hasRoom());

    pool.give(std::move(first));
    EXPECT_EQ(pool.inUse(), 0u);
    EXPECT_EQ(pool.spareCount(), 1u);
    // The picture taken here is destroyed at the end of the statement without being given back, so
    // the pool still counts it as in use. That is the one live picture expected below, with no
    // spare.
    EXPECT_EQ(pool.take().get(), firstAddress) << "the spare one comes back";
    EXPECT_EQ(counting.made, 1);
    pool.give(nullptr); // ignored
    EXPECT_EQ(pool.live(), 1u);
}

TEST(PicturePool, GrowsBeyondItsSizeWhenAskedAndShrinksBackAFewAtATime) {
    CountingPool counting(2);
    PicturePool& pool = counting.pool;
    std::vector<std::unique_ptr<sf::RenderTexture>> taken;
    // Six pictures from a pool of size 2: take() still makes new ones past the size, and hasRoom()
    // merely reports that the size is used up.
    for (int i = 0; i < 6; ++i) {
        taken.push_back(pool.take());
        ASSERT_NE(taken.back(), nullptr);
    }
    EXPECT_EQ(pool.live(), 6u);
    EXPECT_FALSE(pool.hasRoom());
    for (auto& picture : taken) {
        pool.give(std::move(picture));
    }
    EXPECT_TRUE(pool.hasRoom());
    // With six spares the first call drops three, 6 to 3. The second could drop three more but
    // stops at the size, 3 to 2.
    pool.shrink(3);
    EXPECT_EQ(pool.live(), 3u);
    pool.shrink(3);
    EXPECT_EQ(pool.live(), 2u) << "never below its size";
    EXPECT_EQ(pool.spareCount(), 2u);
}

TEST(PicturePool, APictureThatCannotBeMadeIsNullAndCountsNothing) {
    CountingPool counting(2);
    counting.failing = true;
    EXPECT_EQ(counting.pool.take(), nullptr);
    EXPECT_EQ(counting.pool.inUse(), 0u);
    EXPECT_EQ(counting.pool.live(), 0u);
    counting.failing = false;
    EXPECT_NE(counting.pool.take(), nullptr);
    // One refused attempt and one that worked.
    EXPECT_EQ(counting.made, 2);
}

} // namespace trevalon
