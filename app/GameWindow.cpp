#include "app/GameWindow.hpp"

#include <ctime>

#include <SFML/Window/Mouse.hpp>

#include "app/PointerMapping.hpp"
#include "data/GameData.hpp"
#include "ui/Toolbar.hpp"

namespace {

std::int64_t calendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

GameWindow::GameWindow()
    : sf::RenderWindow(sf::VideoMode(WINDOW_SIDE, WINDOW_SIDE, 32), "Trevalon", sf::Style::Default,
                       sf::ContextSettings()),
      worldCamera(getDefaultView()), fpsCounter(calendarSeconds()) {}

bool GameWindow::handleEvent(const sf::Event& event, bool leftShiftHeld) {
    switch (event.type) {
    case sf::Event::Closed:
        return false;
    case sf::Event::Resized:
        worldCamera.resize(getSize());
        setView(worldCamera.view());
        break;
    case sf::Event::MouseWheelScrolled:
        if (leftShiftHeld) {
            zoom(static_cast<int>(event.mouseWheelScroll.delta));
        } else {
            inputState.record(event);
        }
        break;
    default:
        inputState.record(event);
        break;
    }
    return true;
}

bool GameWindow::frame() {
    fpsCounter.countFrame(calendarSeconds());
    inputState.clear();
    sf::Event event;
    while (pollEvent(event)) {
        const bool wheel = event.type == sf::Event::MouseWheelScrolled;
        if (!handleEvent(event, wheel && sf::Keyboard::isKeyPressed(sf::Keyboard::LShift))) {
            return false;
        }
    }
    clear(sf::Color(0, 0, 0, 255));
    mapDisplay.drawMap(*this, worldCamera.visibleRect());
    const sf::Vector2f hudMouse = mouseHudPosition();
    const sf::Vector2f worldMouse = mouseWorldPosition();
    if (hud != nullptr) {
        hud->drawHud(*this, hudMouse.x, hudMouse.y, worldMouse.x, worldMouse.y, fps(),
                     mapDisplay.registry().chunksLoading());
    }
    // The overlay leaves its own view set.
    setView(worldCamera.view());
    display();
    return true;
}

sf::Vector2i GameWindow::pointerInClient() const {
    return sf::Mouse::getPosition(*this);
}

sf::Vector2f GameWindow::mouseWorldPosition() const {
    return PointerMapping(getSize(), getView()).world(pointerInClient());
}

sf::Vector2f GameWindow::mouseHudPosition() const {
    return PointerMapping(getSize(), getView()).overlay(pointerInClient());
}

void GameWindow::zoom(int steps) {
    worldCamera.zoom(steps);
    setView(worldCamera.view());
}

void GameWindow::centreOn(double squareX, double squareY) {
    worldCamera.centreOn(squareX, squareY);
    setView(worldCamera.view());
}
