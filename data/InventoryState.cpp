// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/InventoryState.hpp"

namespace trevalon {

InventoryState::InventoryState(const Cells& cells, int selected) : slots(cells) {
    select(selected);
}

bool InventoryState::select(int cell) {
    if (!isToolbarCell(cell)) {
        return false;
    }
    selectedCell = cell;
    return true;
}

} // namespace trevalon
