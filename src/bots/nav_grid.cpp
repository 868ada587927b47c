/*
 * Turns a map's rectangles into a row-major array of open and blocked squares and answers position
 * queries on it. fromMap sizes the grid to the floors' bounding box, opens the floors and then
 * blocks the walls; a later setArea call overrides an earlier one, so that order matters. Queries
 * turn world points into squares with cellAt, and walkable checks the bounds before it reads, so a
 * point off the grid counts as blocked.
 */
#include "bots/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jelly::bots {

NavGrid::NavGrid(engine::Vec2 origin, int width, int height, float cell)
    : origin_(origin),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cell_(cell),
      open_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

NavGrid NavGrid::fromMap(const content::MapData& map, float cell, float clearance) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const auto& f : map.floors) {
        minX = std::min(minX, f.area.center.x - f.area.size.x / 2);
        minY = std::min(minY, f.area.center.y - f.area.size.y / 2);
        maxX = std::max(maxX, f.area.center.x + f.area.size.x / 2);
        maxY = std::max(maxY, f.area.center.y + f.area.size.y / 2);
    }
    // With no floors the bounds still hold their extreme start values, whose difference fits no
    // int, so this return has to come before the size is worked out.
    if (map.floors.empty()) return NavGrid({0, 0}, 0, 0, cell);
    // Rounding up keeps a partly covered last column or row: 10.2 units at a cell of 0.5 give 21
    // columns.
    NavGrid grid({minX, minY}, static_cast<int>(std::ceil((maxX - minX) / cell)),
                 static_cast<int>(std::ceil((maxY - minY) / cell)), cell);
    for (const auto& f : map.floors) grid.setArea(f.area, true);
    // Sizes are full widths, so twice the clearance adds one clearance on each side: a wall 1 wide
    // with clearance 0.3 blocks 1.6.
    const engine::Vec2 grow{2 * clearance, 2 * clearance};
    for (const auto& w : map.walls) grid.setArea({w.center, w.size + grow}, false);
    grid.setArea({map.secretDoor.center, map.secretDoor.size + grow}, false);
    return grid;
}

void NavGrid::setArea(const content::MapRect& area, bool walkable) {
    const GridCell lo = cellAt(area.center - area.size * 0.5f);
    const GridCell hi = cellAt(area.center + area.size * 0.5f);
    // The box may reach past the grid, so its range of squares is clamped before index is used.
    for (int y = std::max(lo.y, 0); y <= std::min(hi.y, height_ - 1); ++y)
        for (int x = std::max(lo.x, 0); x <= std::min(hi.x, width_ - 1); ++x)
            if (area.contains(centerOf({x, y})))
                open_[static_cast<std::size_t>(index({x, y}))] = walkable ? 1 : 0;
}

void NavGrid::setWalkable(GridCell c, bool walkable) {
    if (inside(c)) open_[static_cast<std::size_t>(index(c))] = walkable ? 1 : 0;
}

GridCell NavGrid::cellAt(engine::Vec2 p) const {
    return {static_cast<int>(std::floor((p.x - origin_.x) / cell_)),
            static_cast<int>(std::floor((p.y - origin_.y) / cell_))};
}

engine::Vec2 NavGrid::centerOf(GridCell c) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cell_,
            origin_.y + (static_cast<float>(c.y) + 0.5f) * cell_};
}

std::optional<GridCell> NavGrid::nearestWalkable(GridCell c, int radius) const {
    std::optional<GridCell> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const GridCell n{c.x + dx, c.y + dy};
            const int d = dx * dx + dy * dy;
            // The strict comparison keeps the first of equally near squares.
            if (d < bestDistance && walkable(n)) best = n, bestDistance = d;
        }
    return best;
}

bool NavGrid::clearLine(engine::Vec2 a, engine::Vec2 b) const {
    const float length = engine::distance(a, b);
    // Samples lie at most a quarter square apart: length 3 with cell 1 gives 12 steps and 13
    // samples. The minimum of 1 avoids dividing by zero when both points coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        if (!walkable(cellAt(a + (b - a) * f))) return false;
    }
    return true;
}

}  // namespace jelly::bots
