// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ItemIcon.hpp"

#include "data/GameData.hpp"
#include "view/Resources.hpp"

namespace trevalon {

const sf::Texture& itemIcon(const Resources& resources, int item) {
    const bool known = item > 0 && item < ItemId::Count;
    return resources.texture(known ? itemTable[item].name : std::string_view(), 0);
}

} // namespace trevalon
