#include <algorithm>
#include <iostream>
#include <optional>

#include <SFML/Window/Context.hpp>

#include "app/CommandLine.hpp"
#include "app/GameWindow.hpp"
#include "app/PlayerActions.hpp"
#include "app/ProcessGuard.hpp"
#include "data/Resources.hpp"
#include "entities/Player.hpp"
#include "ui/Toolbar.hpp"
#include "world/World.hpp"

int main(int argc, char* argv[]) {
    ProcessGuard guard; // before anything opens a file or a connection
    const CommandLine command = CommandLine::parse({argv + std::min(argc, 1), argv + argc});
    if (command.action != CommandLine::Action::Play) {
        return command.reply(std::cout, std::cerr); // before any window opens
    }
    if (!guard.holdDisplay(std::cerr)) {
        return 1;
    }
    // Progress messages reach a pipe or a log file as they happen, not when the game ends.
    std::cout << std::unitbuf;
#if defined(__SANITIZE_ADDRESS__)
    // The graphics driver is unloaded with its last context, before the leak check runs, and the
    // allocations it keeps for render textures would then be reported without a module name to
    // suppress them by. Sanitizer builds keep one context, and so the driver, until the process ends.
    static const sf::Context* const keepDriverLoaded = new sf::Context;
    static_cast<void>(keepDriverLoaded);
#endif
    GameWindow window;
    Resources resources;
    std::optional<World> started;
    World& world = command.seed ? started.emplace(resources, window.map(), *command.seed)
                                : started.emplace(resources, window.map());
    Player& player = *world.getPlayer();
    Toolbar toolbar(resources, player.slots.data());
    window.setHud(&toolbar); // the very first frame shows the overlay
    PlayerActions actions;

    while (window.isOpen()) {
        player.update();
        const auto position = player.getPosition();
        window.centreOn(position.x, position.y);
        actions.run(ActionInput::read(window), world, toolbar, window.map().registry());
        world.update();
        if (!window.frame()) {
            break;
        }
    }
    return 0;
}
