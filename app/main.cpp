#include <iostream>

#include "app/GameWindow.hpp"
#include "data/Resources.hpp"

int main() {
    // Progress messages reach a pipe or a log file as they happen, not when the game ends.
    std::cout << std::unitbuf;
    GameWindow window;
    Resources resources;

    while (window.isOpen()) {
        if (!window.frame()) {
            break;
        }
    }
    return 0;
}
