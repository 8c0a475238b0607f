#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include "data/GridPoint.hpp"
#include "world/Chunk.hpp"
#include "world/TextureAlpha.hpp"

class Entity;
class Square;
class Toolbar;

// The game's one window: opens it, owns the world view (camera and zoom), turns each frame's events
// into the input state the player actions read, counts frames per second, maps the pointer to world
// coordinates and draws each frame. It also keeps the registry of chunk pictures around the view and
// the two sets of entities it draws over them.
class GameWindow : public sf::RenderWindow {
public:
    // Opens the 700x700 window titled "Trevalon", with no frame-rate limit.
    GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame: counts it, collects the events into the input state, draws the map and the overlay
    // and displays. Returns false, before drawing anything, when a close request arrived.
    bool frame();

    // Applies one event to the input state and the view. Returns false for a close request.
    // leftShiftHeld tells whether Left Shift is down at that moment (the wheel then zooms).
    bool handleEvent(const sf::Event& event, bool leftShiftHeld);

    // True when a KeyPressed event with this code arrived during the last frame.
    bool keyPressed(sf::Keyboard::Key key) const;
    // The wheel moved up (positive delta) or down (zero or negative) without Left Shift last frame.
    bool wheelMoved(bool up) const { return up ? wheelUp : wheelDown; }
    // Pointer position in world pixels, clamped to the client area.
    sf::Vector2f mouseWorldPosition() const;
    // Pointer position in the 700x700 overlay units, not clamped.
    sf::Vector2f mouseHudPosition() const;
    // Zooms the view within its width limits: each step up (> 0) enlarges the visible area by 1 / 0.95
    // (zooms out), each step down shrinks it by 0.95.
    void zoom(int steps);

    // Centres the camera on a position in squares (the player's): stores the centre in world pixels
    // in cameraCentre, centres the view on it and makes the view current.
    void centreOn(double squareX, double squareY);

    // Every chunk still loading (in creation order), then a new chunk for each free position of the
    // loading window around the current view's centre: 12x12 chunks when wide, else 8x8, one more
    // before the centre chunk than after it; positions outside the world are skipped. Sets
    // chunksLoading to the number returned.
    std::vector<Chunk*> chunksToLoad(bool wide);
    // Creates and registers the empty chunk (x, y); the registry owns it.
    Chunk* createChunk(std::int32_t x, std::int32_t y);
    // The registered chunk (x, y), or null.
    Chunk* findChunk(std::int32_t x, std::int32_t y) const;
    // Repaints one square into its chunk's picture; squares without a registered chunk are ignored.
    void redrawSquare(Square* square);
    // Repaints many squares with the result of redrawSquare on each: they are gathered by chunk and
    // each chunk paints its own at once. A chunk still loading repaints only the rows it has already
    // painted, since it paints the others later; their squares are still prepared, which may reveal
    // hidden walls.
    void redrawSquares(const std::set<Square*>& squares);
    // Registers an entity for drawing: trees (foreground) go over the others. Already there: no change.
    void addEntity(Entity* entity);
    // Stops drawing an entity; unknown entities are ignored.
    void removeEntity(Entity* entity);
    // Destroys every chunk (not their squares) and forgets every entity.
    void clearDisplay();
    // Draws the complete chunks that overlap r (world pixels), then the entities that overlap it:
    // sprites of the lower set, of the upper set, then health bars in the same order.
    void drawMap(const sf::FloatRect& r);

    Toolbar* hud = nullptr;                      // draws the overlay; not owned
    std::set<Entity*> upperEntities;             // foreground entities (trees); not owned
    std::set<Entity*> lowerEntities;             // the others (the player); not owned
    std::list<std::unique_ptr<Chunk>> chunkList; // every chunk, in creation order
    std::map<GridPoint, Chunk*> chunkMap;        // chunk coordinates to chunk
    sf::View view;
    sf::Vector2f cameraCentre;
    bool leftClicked = false;
    bool rightClicked = false;
    std::vector<sf::Keyboard::Key> keysPressed;
    bool wheelUp = false;
    bool wheelDown = false;
    std::int64_t lastSecond = 0;
    int framesThisSecond = 0;
    int fps = 0;
    int chunksLoading = 0;
    TextureAlpha textureAlpha; // lets chunk painting skip invisible outlines and blending

private:
    void countFrame();
    void clearEdgeEvents();
    // The pointer relative to the client area, as the system reports it.
    sf::Vector2i pointerInClient() const;
};
