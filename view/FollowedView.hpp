// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/View.hpp>

#include "world/ViewFocus.hpp"

namespace trevalon {

// The focus of a World that streams around what an SFML view shows: its centre and size, read when
// asked, so that the World follows the view as it moves or zooms. The view must outlive it.
class FollowedView : public ViewFocus {
public:
    explicit FollowedView(const sf::View& view) : followed(&view) {}

    sf::Vector2f centre() const override { return followed->getCenter(); }
    sf::Vector2f size() const override { return followed->getSize(); }

private:
    const sf::View* followed = nullptr;
};

} // namespace trevalon
