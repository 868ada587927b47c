#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/map_data.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// A square of the grid by column and row.
struct GridCell {
    int x = 0;
    int y = 0;
    bool operator==(const GridCell&) const = default;
};

// The walkable squares of a map: inside a floor and clear of every wall.
class NavGrid {
  public:
    // An all-blocked grid of width x height squares of side `cell`, its corner at `origin`.
    NavGrid(engine::Vec2 origin, int width, int height, float cell);

    // The grid of a map: floors are open, walls (and the secret door) grown by the clearance are blocked.
    static NavGrid fromMap(const content::MapData& map, float cell, float clearance);

    // Opens or blocks every square whose centre lies inside the box.
    void setArea(const content::MapRect& area, bool walkable);
    void setWalkable(GridCell c, bool walkable);

    int width() const { return width_; }
    int height() const { return height_; }
    float cellSize() const { return cell_; }
    bool inside(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
    bool walkable(GridCell c) const { return inside(c) && open_[static_cast<std::size_t>(index(c))] != 0; }
    // The square holding a world point (possibly outside the grid).
    GridCell cellAt(engine::Vec2 p) const;
    engine::Vec2 centerOf(GridCell c) const;
    // The nearest walkable square within the radius (in squares), nearest first, ties by row then column.
    std::optional<GridCell> nearestWalkable(GridCell c, int radius) const;
    // True when a straight walk between two points crosses only walkable squares.
    bool clearLine(engine::Vec2 a, engine::Vec2 b) const;
    int index(GridCell c) const { return c.y * width_ + c.x; }

  private:
    engine::Vec2 origin_;
    int width_;
    int height_;
    float cell_;
    std::vector<std::uint8_t> open_;
};

}  // namespace jelly::bots
