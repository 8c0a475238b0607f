// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GameWindow.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/PointerMapping.hpp"
#include "app/WalkKeys.hpp"
#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "ui/Hud.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

// Presses of keys, buttons and the wheel: what a window without the focus must not act on.
bool isPress(const sf::Event& event) {
    return event.type == sf::Event::KeyPressed || event.type == sf::Event::MouseButtonPressed ||
           event.type == sf::Event::MouseWheelScrolled || event.type == sf::Event::MouseWheelMoved ||
           event.type == sf::Event::TextEntered;
}

// Whole seconds of a clock, on which the frame counter samples.
std::int64_t secondsOf(const TimeSource& clock) {
    return clock.now() / FramePacer::ONE_SECOND_NS;
}

} // namespace

GameWindow::GameWindow(const TimeSource& clock)
    : screen(sf::VideoMode(WINDOW_SIDE, WINDOW_SIDE, 32), "Trevalon", sf::Style::Default,
             sf::ContextSettings()),
      worldCamera(screen.getDefaultView()), clock(&clock), fpsCounter(secondsOf(clock)), pacer(clock) {
    digitKeys.watch(screen.getSystemHandle());
}

void GameWindow::show(const World& world, const Resources& resources) {
    mapDisplay = std::make_unique<MapDisplay>(world);
    mapDisplay->paintWith(resources);
}

bool GameWindow::showIcon(const std::string& file, std::ostream& report) {
    sf::Image icon;
    if (!Resources::loadIcon(file, icon, report)) {
        return false;
    }
    screen.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    return true;
}

bool GameWindow::handleEvent(const sf::Event& event, bool leftShiftHeld) {
    switch (event.type) {
    case sf::Event::Closed:
        return false;
    case sf::Event::Resized:
        worldCamera.resize(screen.getSize());
        screen.setView(worldCamera.view());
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
    inputFocus = true;
    pressesTaken = true;
    bool anyEvent = false;
    if (!collectEvents(anyEvent)) {
        return false;
    }
    drawScene(pointerInClient(), false);
    return true;
}

bool GameWindow::pass() {
    const bool focusedBefore = focused;
    focused = hasInputFocus();
    inputFocus = focused;
    if (focused && !focusedBefore) {
        focusSinceNs = clock->now();
    }
    // A window manager gives the focus on a press and then hands the press on: it may come a pass or
    // two after the focus, and is still the click that brought the window back.
    pressesTaken = focused && clock->now() - focusSinceNs >= FOCUS_CLICK_NS;
    followBlockedButtons();
    bool anyEvent = false;
    if (!collectEvents(anyEvent)) {
        return false;
    }
    // The buttons before the pointer: a button found down went down after the pointer's moves that
    // came before it, so both tell where the press happened.
    passButtons = buttonsDownNow();
    if (mapDisplay != nullptr) {
        mapDisplay->follow(); // what the World's update changed, before it is compared
    }
    const sf::Vector2i pointer = pointerInClient();
    passPointer = pointer;
    passOver = over(pointer);
    for (int button = 0; !passOver && button < sf::Mouse::ButtonCount; ++button) {
        // Held away from the window: up for the game until released, even once back over it.
        buttonBlocked[button] = buttonBlocked[button] || (*passButtons)[button];
    }
    const bool busy = anyEvent || inputState.anyHeld() || (hud != nullptr && hud->animating());
    const bool mayDiffer = busy || sceneSignature(pointer) != drawnScene;
    lastFrame = pacer.frameNow(focused, mayDiffer, copyKept && shownCopy.getSize() == screen.getSize());
    if (lastFrame == FramePacer::Frame::Draw) {
        drawScene(pointer, !pacer.drawsEveryPass(focused));
        // Drawing itself settles some state (pictures lent to chunks, the overlay's hover and
        // finished animations), so the picture shows the state as it is after the draw.
        drawnScene = sceneSignature(pointer);
    } else if (lastFrame == FramePacer::Frame::Repeat) {
        showCopy();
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
        return screen.hasFocus();
    }
    const sf::Vector2u size = screen.getSize();
    return keyboardFocus.reaches(screen.getSystemHandle(), size.x, size.y);
}

bool GameWindow::collectEvents(bool& anyEvent) {
    fpsCounter.countFrame(secondsOf(*clock));
    inputState.clear();
    sf::Event event;
    while (screen.pollEvent(event)) {
        anyEvent = true;
        if (!pressesTaken && isPress(event)) {
            if (event.type == sf::Event::MouseButtonPressed &&
                event.mouseButton.button < sf::Mouse::ButtonCount) {
                buttonBlocked[event.mouseButton.button] = true; // until it is released
            }
            continue;
        }
        const bool wheel = event.type == sf::Event::MouseWheelScrolled;
        if (!handleEvent(event, wheel && sf::Keyboard::isKeyPressed(sf::Keyboard::LShift))) {
            return false;
        }
    }
    slotPresses.clear();
    for (const int digit : digitKeys.pressedDigits()) {
        if (pressesTaken) {
            slotPresses.push_back(digit - 1);
        }
    }
    return true;
}

void GameWindow::followBlockedButtons() {
    // A button held while the window takes no presses stays blocked until it is released.
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button) {
        if (!pressesTaken || buttonBlocked[button]) {
            buttonBlocked[button] = sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
        }
    }
}

MoveKeys GameWindow::moveKeys() const {
    // Asking the keyboard costs a round trip to the X server per key; a standing player whose window
    // saw no key go down need not ask at all.
    return inputFocus && inputState.anyKeyDown() ? heldWalkKeys() : MoveKeys{};
}

std::array<bool, sf::Mouse::ButtonCount> GameWindow::buttonsDownNow() const {
    std::array<bool, sf::Mouse::ButtonCount> down{};
    for (int button = 0; inputFocus && button < sf::Mouse::ButtonCount; ++button) {
        down[button] = sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
    }
    return down;
}

bool GameWindow::buttonHeld(sf::Mouse::Button button) const {
    const bool down = passButtons ? (*passButtons)[button] : sf::Mouse::isButtonPressed(button);
    return inputFocus && !buttonBlocked[button] && down && pointerOver();
}

bool GameWindow::pointerOver() const {
    return passPointer ? passOver : over(pointerInClient());
}

bool GameWindow::over(sf::Vector2i pointer) const {
    const sf::Vector2u size = screen.getSize();
    const bool inside = pointer.x >= 0 && pointer.y >= 0 && static_cast<unsigned>(pointer.x) < size.x &&
                        static_cast<unsigned>(pointer.y) < size.y;
    return inside && !inputState.pointerOutside();
}

std::uint64_t GameWindow::sceneSignature(sf::Vector2i pointer) const {
    Signature signature;
    signature.add(screen.getSize()).add(worldCamera.view().getCenter()).add(worldCamera.view().getSize());
    signature.add(worldCamera.view().getRotation()).add(pointer);
    signature.add(mapDisplay != nullptr);
    if (mapDisplay != nullptr) {
        signature.add(mapDisplay->registry().signature()).add(mapDisplay->drawSets().signature());
    }
    signature.add(hud);
    if (hud != nullptr) {
        signature.add(hud->signature(fps(), chunksLoading()));
    }
    return signature.value();
}

void GameWindow::drawScene(sf::Vector2i pointer, bool keepCopy) {
    screen.clear(sf::Color(0, 0, 0, 255));
    if (mapDisplay != nullptr) {
        mapDisplay->drawMap(screen, worldCamera.visibleRect());
    }
    const PointerMapping mapping(screen.getSize(), screen.getView());
    const sf::Vector2f hudMouse = mapping.overlay(pointer);
    const sf::Vector2f worldMouse = mapping.world(pointer);
    if (hud != nullptr) {
        hud->keepInSight(mapDisplay != nullptr ? mapDisplay->playerBox() : std::nullopt);
        hud->draw(screen, hudMouse, worldMouse, fps(), chunksLoading());
    }
    // The overlay leaves its own view set.
    screen.setView(worldCamera.view());
    copyKept = keepCopy && copyPicture();
    screen.display();
}

bool GameWindow::copyPicture() {
    const sf::Vector2u size = screen.getSize();
    if (shownCopy.getSize() != size && !shownCopy.create(size.x, size.y)) {
        return false; // larger than the driver's textures: the next repaint draws anew
    }
    shownCopy.update(screen);
    return true;
}

void GameWindow::showCopy() {
    const sf::Vector2u size = screen.getSize();
    screen.setView(
        sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y))));
    screen.draw(sf::Sprite(shownCopy), sf::RenderStates(sf::BlendNone));
    screen.setView(worldCamera.view());
    screen.display();
}

int GameWindow::chunksLoading() const {
    return mapDisplay != nullptr ? mapDisplay->registry().chunksLoading() : 0;
}

sf::Vector2i GameWindow::pointerInClient() const {
    return sf::Mouse::getPosition(screen);
}

sf::Vector2f GameWindow::mouseWorldPosition() const {
    return PointerMapping(screen.getSize(), screen.getView()).world(passPointer.value_or(pointerInClient()));
}

sf::Vector2f GameWindow::mouseHudPosition() const {
    return PointerMapping(screen.getSize(), screen.getView())
        .overlay(passPointer.value_or(pointerInClient()));
}

void GameWindow::zoom(int steps) {
    worldCamera.zoom(steps);
    screen.setView(worldCamera.view());
}

void GameWindow::centreOn(double squareX, double squareY) {
    worldCamera.centreOn(squareX, squareY);
    screen.setView(worldCamera.view());
}

} // namespace trevalon
