#include <iostream>

#include "app/GameWindow.hpp"
#include "data/Resources.hpp"
#include "entities/Player.hpp"
#include "world/World.hpp"

int main() {
    // Progress messages reach a pipe or a log file as they happen, not when the game ends.
    std::cout << std::unitbuf;
    GameWindow window;
    Resources resources;
    World world(resources, window);
    Player& player = *world.getPlayer();

    while (window.isOpen()) {
        player.update();
        const auto position = player.getPosition();
        window.centreOn(position.x, position.y);
        world.update();
        if (!window.frame()) {
            break;
        }
    }
    return 0;
}
