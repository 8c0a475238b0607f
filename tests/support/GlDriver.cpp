#include "support/GlDriver.hpp"

#include <SFML/Window/Context.hpp>

void keepGlDriverLoaded() {
    // Deliberately never destroyed; the pointer stays reachable, so it is no leak either.
    static const sf::Context* const context = new sf::Context;
    (void)context;
}
