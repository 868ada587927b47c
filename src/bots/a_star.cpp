/*
 * Finds walkable routes for the bots with A* over a grid. `route` snaps both world points to
 * walkable squares, lets `find` search square by square, and then thins the result to the
 * waypoints where the walk has to turn. An empty result means that no route was found.
 */
#include "bots/a_star.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <tuple>

namespace jelly::bots {

namespace {
constexpr float kStraight = 1.0f;
constexpr float kDiagonal = 1.41421356f;

// The cost of the shortest eight-direction walk on an empty grid: for dx 5 and dy 2 it is two
// diagonal and three straight steps, about 5.83. Walls can only lengthen a walk, so the estimate
// does not exceed the real cost, which the search needs to find shortest paths.
float octile(GridCell a, GridCell b) {
    const float dx = static_cast<float>(std::abs(a.x - b.x));
    const float dy = static_cast<float>(std::abs(a.y - b.y));
    return kStraight * std::max(dx, dy) + (kDiagonal - kStraight) * std::min(dx, dy);
}
}  // namespace

std::vector<GridCell> AStar::find(const NavGrid& grid, GridCell start, GridCell goal) {
    if (!grid.walkable(start) || !grid.walkable(goal)) return {};
    const size_t cells = static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height());
    std::vector<float> cost(cells, std::numeric_limits<float>::max());
    std::vector<int> from(cells, -1);
    std::vector<std::uint8_t> closed(cells, 0);
    // (estimate, index): the smallest estimate first, then the smallest index.
    using Entry = std::tuple<float, int>;
    // `std::greater` turns the queue, which by default gives the largest entry first, into one
    // that gives the smallest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int startIndex = grid.index(start), goalIndex = grid.index(goal);
    cost[static_cast<size_t>(startIndex)] = 0;
    open.emplace(octile(start, goal), startIndex);
    while (!open.empty()) {
        const int current = std::get<1>(open.top());
        open.pop();
        // A square is queued again whenever a cheaper way to it turns up, and the older entries
        // stay in the queue. The cheapest comes out first; the later ones are dropped here.
        if (closed[static_cast<size_t>(current)]) continue;
        closed[static_cast<size_t>(current)] = 1;
        if (current == goalIndex) break;
        // Undoes a row-by-row index: with width 10, index 37 is x 7, y 3. It has to agree with
        // `grid.index`, as does the same conversion when the path is built.
        const GridCell c{current % grid.width(), current / grid.width()};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const GridCell n{c.x + dx, c.y + dy};
                if (!grid.walkable(n)) continue;
                // A diagonal step needs both squares beside it open, or the avatar would clip the corner.
                if (dx != 0 && dy != 0 &&
                    (!grid.walkable({c.x + dx, c.y}) || !grid.walkable({c.x, c.y + dy})))
                    continue;
                const size_t ni = static_cast<size_t>(grid.index(n));
                const float g =
                    cost[static_cast<size_t>(current)] + (dx != 0 && dy != 0 ? kDiagonal : kStraight);
                if (g < cost[ni]) {
                    cost[ni] = g;
                    from[ni] = current;
                    open.emplace(g + octile(n, goal), static_cast<int>(ni));
                }
            }
    }
    // The queue ran empty before the goal was reached, so no path exists.
    if (!closed[static_cast<size_t>(goalIndex)]) return {};
    std::vector<GridCell> path;
    // The links lead from the goal back to the start, whose `from` is still -1, so the squares are
    // collected in reverse and turned round on return.
    for (int i = goalIndex; i != -1; i = from[static_cast<size_t>(i)])
        path.push_back({i % grid.width(), i / grid.width()});
    return {path.rbegin(), path.rend()};
}

std::vector<engine::Vec2> AStar::route(const NavGrid& grid, engine::Vec2 from, engine::Vec2 to,
                                       int snapRadius) {
    const auto start = grid.nearestWalkable(grid.cellAt(from), snapRadius);
    const auto goal = grid.nearestWalkable(grid.cellAt(to), snapRadius);
    if (!start || !goal) return {};
    const auto cells = find(grid, *start, *goal);
    if (cells.empty()) return {};
    // Keep only the squares where the straight line from the last kept point stops being clear.
    std::vector<engine::Vec2> points;
    engine::Vec2 anchor = grid.centerOf(cells.front());
    // If the line from square 0 is clear to square 2 but not to square 3, square 2 becomes a
    // waypoint and the next lines are drawn from there. The starting square itself is not put in
    // the list.
    for (size_t i = 1; i + 1 < cells.size(); ++i)
        if (!grid.clearLine(anchor, grid.centerOf(cells[i + 1]))) {
            anchor = grid.centerOf(cells[i]);
            points.push_back(anchor);
        }
    // The route ends at the exact target when its own square is walkable, otherwise at the centre
    // of the square it was snapped to. A path of one square therefore still yields one waypoint.
    points.push_back(grid.walkable(grid.cellAt(to)) ? to : grid.centerOf(cells.back()));
    return points;
}

}  // namespace jelly::bots
