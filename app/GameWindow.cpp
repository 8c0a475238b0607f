#include "app/GameWindow.hpp"

#include <ctime>

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/PointerMapping.hpp"
#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "ui/Toolbar.hpp"

namespace {

std::int64_t calendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

GameWindow::GameWindow(const TimeSource& clock)
    : sf::RenderWindow(sf::VideoMode(WINDOW_SIDE, WINDOW_SIDE, 32), "Trevalon", sf::Style::Default,
                       sf::ContextSettings()),
      worldCamera(getDefaultView()), fpsCounter(calendarSeconds()), pacer(clock) {}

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
    bool anyEvent = false;
    if (!collectEvents(anyEvent)) {
        return false;
    }
    drawScene(pointerInClient());
    return true;
}

bool GameWindow::pass() {
    focused = hasInputFocus();
    bool anyEvent = false;
    if (!collectEvents(anyEvent)) {
        return false;
    }
    const sf::Vector2i pointer = pointerInClient();
    const bool busy = anyEvent || inputState.anyHeld() || (hud != nullptr && hud->animating());
    drewLast = pacer.drawsNow(focused, busy || sceneSignature(pointer) != drawnScene);
    if (drewLast) {
        drawScene(pointer);
        // Drawing itself settles some state (pictures lent to chunks, the overlay's hover and
        // finished animations), so the picture shows the state as it is after the draw.
        drawnScene = sceneSignature(pointer);
    }
    return true;
}

void GameWindow::waitForNextPass() {
    const std::int64_t waitNs = pacer.waitBeforeNextPass(focused);
    if (waitNs > 0) {
        sf::sleep(sf::microseconds(waitNs / 1000));
    }
}

bool GameWindow::hasInputFocus() const {
    if (!keyboardFocus.connected()) {
        return hasFocus();
    }
    return keyboardFocus.reaches(getSystemHandle());
}

bool GameWindow::collectEvents(bool& anyEvent) {
    fpsCounter.countFrame(calendarSeconds());
    inputState.clear();
    sf::Event event;
    while (pollEvent(event)) {
        anyEvent = true;
        const bool wheel = event.type == sf::Event::MouseWheelScrolled;
        if (!handleEvent(event, wheel && sf::Keyboard::isKeyPressed(sf::Keyboard::LShift))) {
            return false;
        }
    }
    return true;
}

std::uint64_t GameWindow::sceneSignature(sf::Vector2i pointer) const {
    Signature signature;
    signature.add(getSize()).add(worldCamera.view().getCenter()).add(worldCamera.view().getSize());
    signature.add(worldCamera.view().getRotation()).add(pointer);
    signature.add(mapDisplay.registry().signature()).add(mapDisplay.drawSets().signature());
    signature.add(hud);
    if (hud != nullptr) {
        signature.add(hud->signature(fps(), mapDisplay.registry().chunksLoading()));
    }
    return signature.value();
}

void GameWindow::drawScene(sf::Vector2i pointer) {
    clear(sf::Color(0, 0, 0, 255));
    mapDisplay.drawMap(*this, worldCamera.visibleRect());
    const PointerMapping mapping(getSize(), getView());
    const sf::Vector2f hudMouse = mapping.overlay(pointer);
    const sf::Vector2f worldMouse = mapping.world(pointer);
    if (hud != nullptr) {
        hud->drawHud(*this, hudMouse.x, hudMouse.y, worldMouse.x, worldMouse.y, fps(),
                     mapDisplay.registry().chunksLoading());
    }
    // The overlay leaves its own view set.
    setView(worldCamera.view());
    display();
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
