#pragma once

#include <vector>

#include "bots/nav_grid.h"

namespace jelly::bots {

// Shortest paths over a grid's walkable squares: eight directions, no cutting past a blocked corner.
class AStar {
  public:
    // The squares from start to goal, both included; empty when either is blocked or no path exists.
    // Equal-cost choices are broken by square index, so the same grid always gives the same path.
    static std::vector<GridCell> find(const NavGrid& grid, GridCell start, GridCell goal);
    // A walkable route between two world points as waypoints, shortened where the straight line is clear;
    // empty when there is none. Points on blocked squares move to the nearest walkable one first.
    static std::vector<engine::Vec2> route(const NavGrid& grid, engine::Vec2 from, engine::Vec2 to,
                                           int snapRadius);
};

}  // namespace jelly::bots
