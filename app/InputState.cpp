#include "app/InputState.hpp"

void InputState::clear() {
    keys.clear();
    left = false;
    right = false;
    wheelUp = false;
    wheelDown = false;
}

void InputState::record(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::KeyPressed:
        keys.push_back(event.key.code);
        break;
    case sf::Event::MouseWheelScrolled:
        (event.mouseWheelScroll.delta > 0 ? wheelUp : wheelDown) = true;
        break;
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button == sf::Mouse::Left) {
            left = true;
        } else if (event.mouseButton.button == sf::Mouse::Right) {
            right = true;
        }
        break;
    default:
        break;
    }
}
