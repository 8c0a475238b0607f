#include <iostream>

#include "app/GameWindow.hpp"
#include "data/Resources.hpp"
#include "entities/Player.hpp"
#include "ui/Toolbar.hpp"
#include "world/World.hpp"

int main() {
    // Progress messages reach a pipe or a log file as they happen, not when the game ends.
    std::cout << std::unitbuf;
    GameWindow window;
    Resources resources;
    World world(resources, window);
    Player& player = *world.getPlayer();
    Toolbar toolbar(resources, player.slots.data());
    window.hud = &toolbar; // the very first frame shows the overlay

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
