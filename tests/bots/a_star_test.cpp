#include "bots/a_star.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/bot_tunables.h"
#include "content/game_setup.h"
#include "content/map_loader.h"

namespace jelly::bots {
namespace {

// A grid drawn as text: '.' open, '#' blocked, 'S' start, 'G' goal (the start when none); row 0 is the top
// line.
struct Drawn {
    // An empty grid that only holds the place until draw assigns the real one.
    NavGrid grid{{0, 0}, 0, 0, 1};
    GridCell start, goal;
};

Drawn draw(const std::vector<std::string>& rows) {
    Drawn d;
    bool goal = false;
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    d.grid = NavGrid({0, 0}, w, h, 1);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            // Text runs downwards and y grows upwards, so rows are flipped: with four rows, text
            // row 0 becomes y = 3 and the last row y = 0.
            const GridCell c{x, h - 1 - r};
            const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            d.grid.setWalkable(c, ch != '#');
            if (ch == 'S') d.start = c;
            if (ch == 'G') d.goal = c, goal = true;
        }
    if (!goal) d.goal = d.start;
    return d;
}

struct PathCase {
    std::string name;
    std::vector<std::string> rows;
    // Both ends count, so "S....G" is 6 squares.
    size_t expectedSquares;  // 0: no path
};

class AStarCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(AStarCases, FindsTheShortestPathThroughOpenSquaresOnly) {
    const auto& c = GetParam();
    const Drawn d = draw(c.rows);
    const auto path = AStar::find(d.grid, d.start, d.goal);
    ASSERT_EQ(path.size(), c.expectedSquares);
    // Walled-off cases end here, since front and back of an empty vector are undefined.
    if (path.empty()) return;
    EXPECT_EQ(path.front(), d.start);
    EXPECT_EQ(path.back(), d.goal);
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_TRUE(d.grid.walkable(path[i])) << i;
        if (i == 0) continue;
        const int dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        EXPECT_LE(std::abs(dx), 1);
        EXPECT_LE(std::abs(dy), 1);
        // A diagonal step needs both squares beside it open. In AroundAWall this forces the path
        // up, across two squares and down, 5 squares in all, where slipping past the wall's corner
        // would be shorter.
        if (dx != 0 && dy != 0) {
            EXPECT_TRUE(d.grid.walkable({path[i - 1].x + dx, path[i - 1].y})) << "cut a corner at " << i;
            EXPECT_TRUE(d.grid.walkable({path[i - 1].x, path[i - 1].y + dy})) << "cut a corner at " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, AStarCases,
    ::testing::Values(PathCase{"Straight", {"S....G"}, 6},
                      PathCase{"AroundAWall", {"......", ".S#G..", "..#...", "......"}, 5},
                      PathCase{"ThroughAGapOnly", {"S.#...", "..#...", "....#G", "..#..."}, 9},
                      PathCase{"NoCornerCutting", {"S#", "#G"}, 0},
                      PathCase{"WalledOff", {"S.#..", "..#.G", "..#.."}, 0},
                      PathCase{"StartIsGoal", {"..S.."}, 1}),
    [](const auto& test) { return test.param.name; });

TEST(AStarTest, BlockedEndsGiveNoPathButRoutesSnapToTheNearestOpenSquare) {
    Drawn d = draw({".....", ".###.", "....."});
    // Square (2, 1) lies in the middle of the blocked row. find takes the ends as given and
    // returns nothing, while route takes world points and may move a blocked end to an open square
    // within the given radius.
    EXPECT_TRUE(AStar::find(d.grid, {0, 0}, {2, 1}).empty());
    const auto route = AStar::route(d.grid, {0.5f, 0.5f}, {2.5f, 1.5f}, 2);
    ASSERT_FALSE(route.empty());
    EXPECT_TRUE(d.grid.walkable(d.grid.cellAt(route.back())));
}

TEST(AStarTest, TheShippedMapLinksEveryStationWithTheMeetingTable) {
    const auto loaded = content::MapLoader::loadFile(content::assetsDir() / "maps" / "base.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto& map = *loaded.map;
    const NavGrid grid = NavGrid::fromMap(map, BotTunables::gridCell, BotTunables::wallClearance);
    for (const auto& s : map.stations) {
        const auto route = AStar::route(grid, map.spawns.front(), s.at, BotTunables::snapRadius);
        ASSERT_FALSE(route.empty()) << s.tag << s.sub;
        EXPECT_LT(engine::distance(route.back(), s.at), 1.0f) << s.tag << s.sub;
        // Every leg of the route is a clear straight walk.
        engine::Vec2 from = map.spawns.front();
        for (const auto& p : route) {
            EXPECT_TRUE(grid.clearLine(grid.centerOf(grid.cellAt(from)), p) || engine::distance(from, p) < 1)
                << s.tag;
            from = p;
        }
    }
    for (const auto& w : map.walls) EXPECT_FALSE(grid.walkable(grid.cellAt(w.center)));
}

}  // namespace
}  // namespace jelly::bots
