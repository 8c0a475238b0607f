#include "app/GameWindow.hpp"
#include "data/Resources.hpp"

int main() {
    GameWindow window;
    Resources resources;

    while (window.isOpen()) {
        if (!window.frame()) {
            break;
        }
    }
    return 0;
}
