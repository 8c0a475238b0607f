/*
 * Prints the slot count taken from the game data header.
 */
#include <iostream>

#include "data/GameData.hpp"

int main() {
    std::cout << SLOT_COUNT << " slots\n";
    return 0;
}
