// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include <SFML/Window/Context.hpp>

#include "app/CommandLine.hpp"
#include "app/DisplayLoss.hpp"
#include "app/GameWindow.hpp"
#include "app/PlayerActions.hpp"
#include "app/PrivateFolder.hpp"
#include "app/ProcessGuard.hpp"
#include "app/WorldNotices.hpp"
#include "entities/Player.hpp"
#include "ui/Hud.hpp"
#include "view/Resources.hpp"
#include "world/KeptWorld.hpp"
#include "world/PlayerRecord.hpp"
#include "world/World.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

namespace {

constexpr char SAVE_FAILED_HINT[] = u8"Le monde n'a pas pu être enregistré";
constexpr std::uint32_t SAVE_FAILED_HINT_NS = 1000000000; // 1 s

// The file of --world, or "" without --world; nothing, after one line, when no folder can hold it.
std::optional<std::string> keptWorldPath(const CommandLine& command) {
    if (command.world.empty()) {
        return std::string();
    }
    const std::string path =
        CommandLine::worldFile(command.world, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (path.empty()) {
        std::cerr << "trevalon: no folder for the world '" << command.world
                  << "': neither XDG_DATA_HOME nor HOME is set; give a path with a '/'" << std::endl;
        return std::nullopt;
    }
    return path;
}

// The folders of folder that do not exist yet, folder itself last.
std::vector<std::filesystem::path> missingFolders(std::filesystem::path folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code ignored;
    for (; !folder.empty() && !std::filesystem::exists(folder, ignored); folder = folder.parent_path()) {
        missing.insert(missing.begin(), folder);
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return missing;
}

// The world kept in path, checked before any window opens, or made there; null for no path. A file
// that cannot be played is reported in one line and ends the game (failed set).
std::unique_ptr<WorldStorage> openKeptWorld(const std::string& path, const CommandLine& command,
                                            bool& failed) {
    if (path.empty()) {
        return nullptr;
    }
    std::vector<std::filesystem::path> made;
    if (path != command.world) {
        // A world by name lives in the player's data folder, made when it is missing.
        made = missingFolders(std::filesystem::path(path).parent_path());
        PrivateFolder::make(std::filesystem::path(path).parent_path()); // the opening reports a failure
    }
    WorldFile::Opening opening =
        WorldFile::open(path, command.seed, static_cast<std::int32_t>(std::time(nullptr)));
    if (opening.file == nullptr) {
        // A refused start leaves nothing behind, the folders made for the world neither (a folder
        // that holds something now is not emptied).
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
            std::error_code ignored;
            std::filesystem::remove(*folder, ignored);
        }
        std::cerr << opening.problem << std::endl;
        failed = true;
        return nullptr;
    }
    return std::make_unique<KeptWorld>(std::move(opening.file));
}

// Saves what is left to save when the game ends; false (with one line) when it could not be written.
bool saveAtExit(World& world) {
    if (world.storage() == nullptr) {
        return true;
    }
    world.save();
    const bool saved = world.finishSaving();
    WorldNotices::tell(*world.storage(), nullptr);
    if (saved) {
        return true;
    }
    std::cerr << "trevalon: " << world.storage()->name() << ": the last changes could not be saved ("
              << world.storage()->lastError() << ")" << std::endl;
    return false;
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char* argv[]) {
    // First, so that it outlives every X connection, the guard's too: a display lost at any moment
    // ends the game with its one line.
    DisplayLoss displayLoss(std::cerr);
    ProcessGuard guard; // before anything opens a file or a connection
    const CommandLine command = CommandLine::parse({argv + std::min(argc, 1), argv + argc});
    if (command.action == CommandLine::Action::RestoreBackup) {
        const std::optional<std::string> path = keptWorldPath(command);
        return path ? CommandLine::restoreBackup(*path, std::cout, std::cerr) : 1; // before any window
    }
    if (command.action != CommandLine::Action::Play) {
        return command.reply(std::cout, std::cerr); // before any window opens
    }
    // Whatever can refuse the start comes before the world file is made: a refused start leaves no
    // file behind. Opening a world that exists changes nothing in a file it refuses.
    const std::optional<std::string> worldPath = keptWorldPath(command);
    if (!worldPath || !guard.holdDisplay(std::cerr)) {
        return 1;
    }
    // A stop signal that comes while the world file is being made waits for the loop, which saves.
    guard.catchStopSignals();
    bool unplayable = false;
    std::unique_ptr<WorldStorage> storage = openKeptWorld(*worldPath, command, unplayable);
    if (unplayable) {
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
    if (command.fps) {
        window.capFrameRate(static_cast<unsigned>(*command.fps));
    }
    const DataLocation data = DataLocation::forThisProcess(command.data);
    window.showIcon(data.icon, std::cerr);
    Resources resources(data);
    const bool firstStart = PlayerActions::isFirstStart(storage.get());
    std::optional<World> started;
    if (storage != nullptr) {
        // The first area is made around the view: where the kept player stands.
        const std::optional<PlayerRecord> kept = PlayerRecord::decode(storage->keptPlayer());
        if (kept && kept->placementSound()) {
            window.centreOn(kept->x, kept->y);
        }
        started.emplace(resources, window.focus(), std::move(storage));
    } else if (command.seed) {
        started.emplace(resources, window.focus(), *command.seed);
    } else {
        started.emplace(resources, window.focus());
    }
    World& world = *started;
    window.show(world, resources);
    Player& player = *world.getPlayer();
    Hud hud(resources, player.inventory());
    window.setHud(&hud); // the very first frame shows the overlay
    PlayerActions actions;
    if (firstStart) {
        PlayerActions::welcome(hud);
    }
    if (world.storage() != nullptr) {
        displayLoss.setFinalSave([&] { return saveAtExit(world); });
    }

    while (window.isOpen() && !ProcessGuard::stopRequested()) {
        // The player stands still while a question waits; the world goes on.
        player.update(hud.dialog().isOpen() ? MoveKeys{} : window.moveKeys());
        const auto position = player.getPosition();
        window.centreOn(position.x, position.y);
        actions.run(ActionInput::read(window), world, hud, window.map().registry());
        world.update();
        if (world.saveDue()) {
            // The last save did not reach the disk: the game plays on, keeps the changes and tries
            // again with each save, and says so for a moment each time.
            if (world.storage()->failing()) {
                hud.hints().show(
                    sf::String::fromUtf8(std::begin(SAVE_FAILED_HINT), std::end(SAVE_FAILED_HINT) - 1),
                    SAVE_FAILED_HINT_NS);
            }
            world.save();
            WorldNotices::tell(*world.storage(), &hud.hints()); // what the save before found
        }
        if (!window.pass()) {
            break;
        }
        window.waitForNextPass();
    }
    window.dropDisplay(); // it shows the World, which goes first
    const bool saved = saveAtExit(world);
    // The World goes before the window: a display lost from now on has nothing more to save.
    displayLoss.setFinalSave([saved] { return saved; });
    return saved ? 0 : 1;
}
