#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include "data/GridPoint.hpp"
#include "world/Chunk.hpp"
#include "world/TextureAlpha.hpp"

class Square;

// Every chunk record of the map and the policy that creates them around the view: owns the chunks
// (each with its picture), hands out those that still need squares, repaints squares into their
// chunk's picture and draws the complete chunks that can be seen.
class ChunkRegistry {
public:
    // The loading window follows the centre of view, which must outlive the registry.
    explicit ChunkRegistry(const sf::View& view);
    ChunkRegistry(const ChunkRegistry&) = delete;
    ChunkRegistry& operator=(const ChunkRegistry&) = delete;

    // Every chunk still loading (in creation order), then a new chunk for each free position of the
    // loading window around the view's centre: 12x12 chunks when wide, else 8x8, one more before the
    // centre chunk than after it; positions outside the world are skipped. Remembers how many it
    // returned (chunksLoading).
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
    // Destroys every chunk (not their squares).
    void clear();
    // Draws the complete chunks that overlap r (world pixels), in creation order.
    void drawChunks(sf::RenderTarget& target, const sf::FloatRect& r) const;

    // Every chunk, in creation order.
    const std::list<std::unique_ptr<Chunk>>& chunks() const { return chunkList; }
    // How many chunks the last chunksToLoad returned; the overlay shows it.
    int chunksLoading() const { return loadingCount; }

private:
    const sf::View* view = nullptr;
    std::list<std::unique_ptr<Chunk>> chunkList; // every chunk, in creation order
    std::map<GridPoint, Chunk*> chunkMap;        // chunk coordinates to chunk
    int loadingCount = 0;
    TextureAlpha textureAlpha; // lets chunk painting skip invisible outlines and blending
};
