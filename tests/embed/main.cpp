// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>

#include "data/GameData.hpp"

using namespace trevalon;

int main() {
    std::cout << SLOT_COUNT << " slots\n";
    return 0;
}
