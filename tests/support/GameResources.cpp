#include "support/GameResources.hpp"

#include <memory>

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include "data/GameData.hpp"

const Resources& gameResources() {
    // The system's GL driver is unloaded when its last context goes, before the leak check runs, and
    // the check then reports the driver's own allocations without a module name to suppress them by.
    // One context that is never destroyed keeps the driver loaded to the end.
    static const sf::Context* const keepDriverLoaded = new sf::Context;
    (void)keepDriverLoaded;
    static const std::unique_ptr<const Resources> store = [] {
        testing::internal::CaptureStdout();
        auto loaded = std::make_unique<const Resources>(resourceRoot);
        testing::internal::GetCapturedStdout();
        return loaded;
    }();
    return *store;
}
