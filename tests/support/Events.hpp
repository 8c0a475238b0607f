// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Event.hpp>

namespace trevalon {

// Window events built by hand, as the system would deliver them.
namespace events {

inline sf::Event key(sf::Keyboard::Key code) {
    // Value-initialised, so fields not set below are zero; here that means no modifier key is
    // held.
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = code;
    return event;
}

inline sf::Event keyUp(sf::Keyboard::Key code) {
    sf::Event event{};
    event.type = sf::Event::KeyReleased;
    event.key.code = code;
    return event;
}

inline sf::Event wheel(float delta) {
    sf::Event event{};
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    event.mouseWheelScroll.delta = delta;
    return event;
}

inline sf::Event button(sf::Mouse::Button which) {
    sf::Event event{};
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = which;
    return event;
}

// For event types that carry no data, or whose data may stay zero.
inline sf::Event simple(sf::Event::EventType type) {
    sf::Event event{};
    event.type = type;
    return event;
}

} // namespace events

} // namespace trevalon
