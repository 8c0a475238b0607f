// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include "app/Camera.hpp"
#include "app/DigitKeys.hpp"
#include "app/FpsCounter.hpp"
#include "app/FramePacer.hpp"
#include "app/InputState.hpp"
#include "app/KeyboardFocus.hpp"
#include "entities/Player.hpp"
#include "view/FollowedView.hpp"
#include "view/MapDisplay.hpp"

namespace trevalon {

class Hud;

// The game's one window: opens it and, once per pass of the game's loop, collects the events into the
// input state, draws the map through the camera, then the overlay, and displays. It owns what the
// screen shows of the World (the chunk pictures and entity draw sets), maps the pointer to world and
// overlay units and paces the loop (see FramePacer): capped or without the focus, a pass whose picture
// cannot have changed since the last one drawn leaves that one on the screen, and shows a copy of it
// again now and then, instead of drawing it anew.
class GameWindow {
public:
    // Opens the 700x700 window titled "Trevalon", with no frame-rate cap. Its pacing reads clock, which
    // must outlive it.
    explicit GameWindow(const TimeSource& clock = TimeSource::monotonic());
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame, always drawn (the tools and benchmarks draw each of theirs): counts it, collects the
    // events into the input state, draws the map and the overlay and displays. Returns false, before
    // drawing anything, when a close request arrived.
    bool frame();
    // One pass of the game's loop, after the game's update: counts it as a frame (the counter shows
    // passes per second, each of which reads the input and updates the game) and collects the events.
    // Then, as the pacer decides: draws and displays as frame does when something the picture shows
    // may have changed since the last one drawn (an event came, a key or button is held, the overlay
    // animates, or the fingerprint of the view, pointer, chunks, entities and overlay differs) or
    // FramePacer::REDRAW_NS went by; shows the last picture again from its copy once
    // FramePacer::REPAINT_NS went by; else shows nothing new. Returns false, before drawing, on a
    // close request.
    bool pass();
    // What the last pass showed.
    FramePacer::Frame lastPassFrame() const { return lastFrame; }
    // Waits until the next pass is due: the cap's period with the focus, at least a tenth of a second
    // without it.
    void waitForNextPass();
    // Shows the picture in the file as the window's icon, which docks and task bars show. A file that
    // cannot be read is reported on report in one line naming it, and the window goes without.
    bool showIcon(const std::string& file, std::ostream& report);
    // Caps the passes at passesPerSecond while the window has the focus; 0: no cap.
    void capFrameRate(unsigned passesPerSecond) { pacer.setCap(passesPerSecond); }
    // Whether the keyboard's input reaches the window now: it has the X input focus, or the focus
    // follows the pointer (PointerRoot, or the focus on the root window) and the pointer is over it.
    // Asks the X server on a connection of the window's own (see KeyboardFocus); when that connection
    // could not be opened, SFML's hasFocus answers.
    bool hasInputFocus() const;

    // Applies one event to the input state and the camera. Returns false for a close request.
    // leftShiftHeld tells whether Left Shift is down at that moment (the wheel then zooms).
    bool handleEvent(const sf::Event& event, bool leftShiftHeld);

    // How long after the focus comes presses still count as the click that brought it: 0.15 s.
    static constexpr std::int64_t FOCUS_CLICK_NS = 150000000;
    // Whether the window takes the player's input. A pass takes presses (keys, buttons, the wheel)
    // only once the window has had the input focus for FOCUS_CLICK_NS, so that the click that brings
    // the focus back acts on nothing; held keys and buttons count only while it has the focus.
    // frame() takes everything, for tools and tests that drive the window without a focus.
    bool takesInput() const { return inputFocus; }
    // The steering keys as held now; none while the window does not take input or saw no key go down.
    MoveKeys moveKeys() const;
    // Whether a mouse button counts as held: down while the window takes input and the pointer is
    // over it, and pressed since it took it. A button held while the focus was elsewhere, or while a
    // pass found the pointer away from the window, counts as up until it is released: a press on the
    // desktop or dragged off the window acts on nothing, though the system reports the button down
    // and the pointer clamped to the window's edge. Read as the last pass found it (or now, before any
    // pass), just before it found the pointer: a press acts where the pointer was when the button went
    // down, not where an earlier pass left it.
    bool buttonHeld(sf::Mouse::Button button) const;
    // Whether the pointer is over the window: inside its client area where the last pass found it (or
    // now, before any pass), and not gone to a window over it (the system said it left and has not
    // said it came back).
    bool pointerOver() const;
    // Toolbar slots (0-8) whose number-row or numpad key was pressed during the last pass, by the
    // key's place whatever the layout, in the order of the presses.
    const std::vector<int>& slotKeys() const { return slotPresses; }

    // Pointer position in world pixels, clamped to the client area, where it was when the last pass
    // looked (or now, before any pass): right after that pass took the presses, so a press acts where
    // the pointer was when it came, on the overlay and on the map alike.
    sf::Vector2f mouseWorldPosition() const;
    // Pointer position in the 700x700 overlay units, not clamped, where the last pass looked (or now,
    // before any pass), as mouseWorldPosition.
    sf::Vector2f mouseHudPosition() const;
    // Zooms the camera (see Camera::zoom) and makes its view current.
    void zoom(int steps);
    // Centres the camera on a position in squares (the player's) and makes its view current.
    void centreOn(double squareX, double squareY);
    // Sets the object that draws the overlay each frame (not owned; null draws none).
    void setHud(Hud* overlay) { hud = overlay; }

    // Whether the window is open: until it is destroyed, since a close request only ends the loop.
    bool isOpen() const { return screen.isOpen(); }
    // The client area's size in pixels.
    sf::Vector2u size() const { return screen.getSize(); }
    // The system's window that the game draws into, for tools and tests that resize it, place the
    // pointer over it, read its picture or take its events themselves.
    sf::RenderWindow& renderWindow() { return screen; }
    const sf::RenderWindow& renderWindow() const { return screen; }

    const InputState& input() const { return inputState; }
    const Camera& camera() const { return worldCamera; }
    // What a World made for this window streams around: the camera's view.
    const ViewFocus& focus() const { return cameraFocus; }
    // Shows world from now on (a new display made from it, painted with resources), which must
    // outlive the display or be dropped first; dropDisplay shows no map until the next show.
    void show(const World& world, const Resources& resources);
    void dropDisplay() { mapDisplay.reset(); }
    // The map shown; show must have been called.
    MapDisplay& map() { return *mapDisplay; }
    const MapDisplay& map() const { return *mapDisplay; }
    bool showsMap() const { return mapDisplay != nullptr; }
    // Frames counted in the last completed second of the window's clock.
    int fps() const { return fpsCounter.fps(); }

private:
    // How many chunks of the World shown are loading (none without one).
    int chunksLoading() const;
    // The pointer relative to the client area, as the system reports it.
    sf::Vector2i pointerInClient() const;
    // Counts the frame and collects the events; false on a close request. anyEvent tells whether an
    // event came. Presses are left out while presses are not taken.
    bool collectEvents(bool& anyEvent);
    // Follows which buttons were held through the focus's absence.
    void followBlockedButtons();
    // The buttons down now, all up while the window takes no input (which asks nothing).
    std::array<bool, sf::Mouse::ButtonCount> buttonsDownNow() const;
    // Whether a pointer at that place in client pixels is over the window.
    bool over(sf::Vector2i pointer) const;
    // Draws the map and the overlay, with the pointer where given (client pixels), keeps a copy of
    // the picture when asked, and displays.
    void drawScene(sf::Vector2i pointer, bool keepCopy);
    // Copies the picture drawn so far into shownCopy; false when no copy could be made.
    bool copyPicture();
    // Shows the copy of the last picture again, pixel for pixel, and displays.
    void showCopy();
    // Fingerprint of everything a frame would show now with the pointer there, the overlay's
    // animations aside.
    std::uint64_t sceneSignature(sf::Vector2i pointer) const;

    sf::RenderWindow screen; // first: the camera starts from its default view
    Hud* hud = nullptr;
    Camera worldCamera;
    const TimeSource* clock = nullptr; // not owned
    FollowedView cameraFocus{worldCamera.view()};
    std::unique_ptr<MapDisplay> mapDisplay; // the World shown, if any
    InputState inputState;
    FpsCounter fpsCounter;
    FramePacer pacer;
    KeyboardFocus keyboardFocus;
    DigitKeys digitKeys;
    bool focused = false;          // at the last pass
    bool inputFocus = true;        // held input counts (see takesInput)
    bool pressesTaken = true;      // presses count
    std::int64_t focusSinceNs = 0; // when the last pass without the focus was followed by one with it
    // Held since before the focus came, or since a pass found the pointer away from the window.
    std::array<bool, sf::Mouse::ButtonCount> buttonBlocked{};
    std::vector<int> slotPresses;
    std::optional<sf::Vector2i> passPointer; // where the last pass found the pointer
    bool passOver = true;                    // whether it was over the window then
    std::optional<std::array<bool, sf::Mouse::ButtonCount>> passButtons; // down at the last pass
    FramePacer::Frame lastFrame = FramePacer::Frame::Keep;
    sf::Texture shownCopy; // the last picture drawn, while passes are paced
    bool copyKept = false;
    std::uint64_t drawnScene = 0; // sceneSignature of the last picture drawn
};

} // namespace trevalon
