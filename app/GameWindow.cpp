#include "app/GameWindow.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <SFML/Window/Mouse.hpp>

#include "data/GameData.hpp"
#include "entities/Entity.hpp"
#include "map/Square.hpp"
#include "ui/Toolbar.hpp"

namespace {

constexpr float MIN_ZOOM_WIDTH = 64.0f;
constexpr float MAX_ZOOM_WIDTH = 100000.0f;
// Raised to -|steps|: steps down (< 0) shrink the area by 0.95 each, steps up enlarge it by 1 / 0.95.
constexpr double STEP_DOWN_BASE = 1.0526316165924072; // 1 / 0.95 in single precision
constexpr double STEP_UP_BASE = 0.949999988079071;    // 0.95 in single precision

constexpr float LOADING_RADIUS = 4.0f;      // chunks before the centre chunk in the narrow window
constexpr float WIDE_LOADING_FACTOR = 1.5f; // the wide window reaches six chunks
constexpr float PIXELS_TO_SQUARES = 0.0625f;
constexpr float SQUARES_TO_CHUNKS = 0.0625f;

// Chunk under a view-centre coordinate. Kept in single precision on purpose: near the world origin
// a float only resolves 2 squares, and the loading window must follow exactly that rounding.
std::int32_t centreChunk(float pixel) {
    const float squares = pixel * PIXELS_TO_SQUARES + static_cast<float>(WORLD_ORIGIN);
    const float chunks = squares * SQUARES_TO_CHUNKS;
    return static_cast<std::int32_t>(std::floor(static_cast<double>(chunks)));
}

bool chunkInWorld(std::int32_t x, std::int32_t y) {
    return x >= 0 && x < WORLD_CHUNKS && y >= 0 && y < WORLD_CHUNKS;
}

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
    const sf::Vector2f centre = view.getCenter();
    const sf::Vector2f size = view.getSize();
    drawMap(sf::FloatRect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y));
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
    const double base = steps < 0 ? STEP_DOWN_BASE : STEP_UP_BASE;
    const float factor = static_cast<float>(std::pow(base, -std::abs(steps)));
    view.zoom(factor);
    setView(view);
}

void GameWindow::centreOn(double squareX, double squareY) {
    // The offset is exact in double; only the result is rounded to float before scaling.
    cameraCentre.x = static_cast<float>(squareX - WORLD_ORIGIN) * static_cast<float>(SQUARE_PIXELS);
    cameraCentre.y = static_cast<float>(squareY - WORLD_ORIGIN) * static_cast<float>(SQUARE_PIXELS);
    view.setCenter(cameraCentre);
    setView(view);
}

std::vector<Chunk*> GameWindow::chunksToLoad(bool wide) {
    const sf::Vector2f centre = getView().getCenter();
    const std::int32_t centreX = centreChunk(centre.x);
    const std::int32_t centreY = centreChunk(centre.y);

    std::vector<Chunk*> result;
    for (const auto& chunk : chunkList) {
        if (!chunk->isComplete()) {
            result.push_back(chunk.get());
        }
    }
    const int radius = static_cast<int>((wide ? WIDE_LOADING_FACTOR : 1.0f) * LOADING_RADIUS);
    for (std::int32_t y = centreY - radius; y < centreY + radius; ++y) {
        for (std::int32_t x = centreX - radius; x < centreX + radius; ++x) {
            if (chunkInWorld(x, y) && chunkMap.find(GridPoint{x, y}) == chunkMap.end()) {
                result.push_back(createChunk(x, y));
            }
        }
    }
    chunksLoading = static_cast<int>(result.size());
    return result;
}

Chunk* GameWindow::createChunk(std::int32_t x, std::int32_t y) {
    chunkList.push_back(std::make_unique<Chunk>(x, y, &textureAlpha));
    Chunk* chunk = chunkList.back().get();
    chunkMap[GridPoint{x, y}] = chunk;
    return chunk;
}

Chunk* GameWindow::findChunk(std::int32_t x, std::int32_t y) const {
    const auto found = chunkMap.find(GridPoint{x, y});
    return found == chunkMap.end() ? nullptr : found->second;
}

void GameWindow::redrawSquare(Square* square) {
    if (square == nullptr || !square->inChunk) {
        return;
    }
    if (Chunk* chunk = findChunk(square->chunkX, square->chunkY)) {
        chunk->renderSquare(*square);
    }
}

void GameWindow::redrawSquares(const std::set<Square*>& squares) {
    std::map<Chunk*, std::vector<Square*>> byChunk;
    Chunk* chunk = nullptr; // neighbours in the set mostly share a chunk
    for (Square* square : squares) {
        if (square == nullptr || !square->inChunk) {
            continue;
        }
        if (chunk == nullptr || chunk->cx != square->chunkX || chunk->cy != square->chunkY) {
            chunk = findChunk(square->chunkX, square->chunkY);
        }
        if (chunk == nullptr) {
            continue;
        }
        if (chunk->isComplete() || chunk->isPainted(*square)) {
            byChunk[chunk].push_back(square);
        } else {
            static_cast<void>(square->sprites());
        }
    }
    for (const auto& [target, list] : byChunk) {
        target->renderSquares(list);
    }
}

void GameWindow::addEntity(Entity* entity) {
    if (entity == nullptr) {
        return;
    }
    (entity->isForeground() ? upperEntities : lowerEntities).insert(entity);
}

void GameWindow::removeEntity(Entity* entity) {
    upperEntities.erase(entity);
    lowerEntities.erase(entity);
}

void GameWindow::clearDisplay() {
    chunkMap.clear();
    chunkList.clear();
    textureAlpha.clear(); // the textures may go with the World
    upperEntities.clear();
    lowerEntities.clear();
}

void GameWindow::drawMap(const sf::FloatRect& r) {
    for (const auto& chunk : chunkList) {
        if (chunk->isVisible(r) && chunk->isComplete()) {
            draw(chunk->sprite, sf::RenderStates::Default);
        }
    }
    const auto pass = [&r](const std::set<Entity*>& entities, auto&& step) {
        for (Entity* entity : entities) {
            if (entity->intersects(r)) {
                step(*entity);
            }
        }
    };
    const auto drawSprite = [this](Entity& entity) { entity.draw(*this); };
    const auto drawBar = [this](Entity& entity) { entity.drawHealthBar(*this); };
    pass(lowerEntities, drawSprite);
    pass(upperEntities, drawSprite);
    pass(lowerEntities, drawBar);
    pass(upperEntities, drawBar);
}
