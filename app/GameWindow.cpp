#include "app/GameWindow.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <SFML/Window/Mouse.hpp>

#include "data/GameData.hpp"
#include "ui/Toolbar.hpp"

namespace {

constexpr float MIN_ZOOM_WIDTH = 64.0f;
constexpr float MAX_ZOOM_WIDTH = 100000.0f;
constexpr double ZOOM_OUT_BASE = 1.0526316165924072; // 1 / 0.95 in single precision
constexpr double ZOOM_IN_BASE = 0.949999988079071;   // 0.95 in single precision

std::int64_t calendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

GameWindow::GameWindow() {
    create(sf::VideoMode(WINDOW_SIDE, WINDOW_SIDE, 32), "Trevalon", sf::Style::Default,
           sf::ContextSettings());
    view = getDefaultView();
    lastSecond = calendarSeconds();
}

void GameWindow::countFrame() {
    framesThisSecond += 1;
    if (calendarSeconds() - lastSecond > 0) {
        fps = framesThisSecond;
        framesThisSecond = 0;
        lastSecond = calendarSeconds();
    }
}

void GameWindow::clearEdgeEvents() {
    keysPressed.clear();
    leftClicked = false;
    rightClicked = false;
    wheelUp = false;
    wheelDown = false;
}

bool GameWindow::handleEvent(const sf::Event& event, bool leftShiftHeld) {
    switch (event.type) {
    case sf::Event::Closed:
        return false;
    case sf::Event::Resized: {
        // A resize discards any zoom: one window pixel is again one world pixel.
        const sf::Vector2u size = getSize();
        view.setSize(static_cast<float>(size.x), static_cast<float>(size.y));
        setView(view);
        break;
    }
    case sf::Event::KeyPressed:
        keysPressed.push_back(event.key.code);
        break;
    case sf::Event::MouseWheelScrolled:
        if (leftShiftHeld) {
            zoom(static_cast<int>(event.mouseWheelScroll.delta));
        } else if (event.mouseWheelScroll.delta > 0) {
            wheelUp = true;
        } else {
            wheelDown = true;
        }
        break;
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button == sf::Mouse::Left) {
            leftClicked = true;
        } else if (event.mouseButton.button == sf::Mouse::Right) {
            rightClicked = true;
        }
        break;
    default:
        break;
    }
    return true;
}

bool GameWindow::frame() {
    countFrame();
    clearEdgeEvents();
    sf::Event event;
    while (pollEvent(event)) {
        const bool wheel = event.type == sf::Event::MouseWheelScrolled;
        if (!handleEvent(event, wheel && sf::Keyboard::isKeyPressed(sf::Keyboard::LShift))) {
            return false;
        }
    }
    clear(sf::Color(0, 0, 0, 255));
    const sf::Vector2f hudMouse = mouseHudPosition();
    const sf::Vector2f worldMouse = mouseWorldPosition();
    if (hud != nullptr) {
        hud->drawHud(*this, hudMouse.x, hudMouse.y, worldMouse.x, worldMouse.y, fps, chunksLoading);
    }
    // The overlay leaves its own view set.
    setView(view);
    display();
    return true;
}

bool GameWindow::keyPressed(sf::Keyboard::Key key) const {
    return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
}

sf::Vector2i GameWindow::pointerInClient() const {
    return sf::Mouse::getPosition(*this);
}

sf::Vector2f GameWindow::mouseWorldPosition() const {
    sf::Vector2i p = pointerInClient();
    const sf::Vector2i size(static_cast<int>(getSize().x), static_cast<int>(getSize().y));
    p.x = std::clamp(p.x, 0, std::max(size.x - 1, 0));
    p.y = std::clamp(p.y, 0, std::max(size.y - 1, 0));
    return mapPixelToCoords(p);
}

sf::Vector2f GameWindow::mouseHudPosition() const {
    const sf::Vector2i p = pointerInClient();
    const sf::Vector2u size = getSize();
    const float side = static_cast<float>(WINDOW_SIDE);
    return {static_cast<float>(p.x) / static_cast<float>(size.x) * side,
            static_cast<float>(p.y) / static_cast<float>(size.y) * side};
}

void GameWindow::zoom(int steps) {
    const float width = view.getSize().x;
    if ((width < MIN_ZOOM_WIDTH && steps < 0) || (width > MAX_ZOOM_WIDTH && steps > 0)) {
        return;
    }
    const double base = steps < 0 ? ZOOM_OUT_BASE : ZOOM_IN_BASE;
    const float factor = static_cast<float>(std::pow(base, -std::abs(steps)));
    view.zoom(factor);
    setView(view);
}
