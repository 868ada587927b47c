#include "content/map_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/task_catalogue.h"

namespace jelly::content {
namespace {

using Json = nlohmann::json;

const char* kBaseMap = JELLY_ASSETS_DIR "/maps/base.json";

// Reads the file anew on each call, so one case's edit never reaches the next. If the file cannot
// be opened the text stays empty and the parse throws, which fails the test.
Json shippedMap() {
    std::ifstream in(kBaseMap);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(MapLoader, ShippedMapLoads) {
    auto r = MapLoader::loadFile(kBaseMap);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.map->spawns.size(), 12u);
    // One station per step of every task innocents draw.
    size_t steps = 0;
    for (const auto& t : core::kTaskCatalogue) steps += static_cast<size_t>(t.steps);
    EXPECT_EQ(r.map->stations.size(), steps);
}

// Each case breaks the shipped map in one place; the error must name the file, the entry and the problem.
TEST(MapLoader, BrokenFilesNameFileEntryAndProblem) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* entry;
        const char* problem;
    };
    const Case cases[] = {
        {"missing list", [](Json& m) { m.erase("walls"); }, "walls", "missing"},
        {"list of the wrong kind", [](Json& m) { m["doors"] = 3; }, "doors", "expected a list"},
        {"eleven spawns", [](Json& m) { m["spawns"].erase(0); }, "spawns",
         "expected 12 spawn points, found 11"},
        {"point with one number", [](Json& m) { m["spawns"][3] = Json::array({1}); }, "spawns[3]", "[x, y]"},
        {"text for a number", [](Json& m) { m["stations"][0]["at"][1] = "up"; }, "stations[0].at[1]",
         "expected a number"},
        {"zero-width wall", [](Json& m) { m["walls"][2]["w"] = 0; }, "walls[2]", "above zero"},
        {"unknown task", [](Json& m) { m["stations"][1]["tag"] = "Dance"; }, "stations[1].tag", "not a task"},
        // A repair is a mini-game too, but it has its own point on the map and is never a task's station.
        {"repair as a station",
         [](Json& m) {
             m["stations"][1]["tag"] = "Fusibles";
             m["stations"][1]["taskId"] = 9;
         },
         "stations[1].tag", "not a task"},
        {"wrong task id", [](Json& m) { m["stations"][0]["taskId"] = 2; }, "stations[0].taskId", "has id 1"},
        {"station number too high", [](Json& m) { m["stations"][6]["sub"] = 2; }, "stations[6].sub",
         "stations 1 to 1"},
        {"duplicate station", [](Json& m) { m["stations"][1]["sub"] = 1; }, "stations[1]", "appears twice"},
        {"missing station", [](Json& m) { m["stations"].erase(22); }, "stations",
         "station 3 of \"Oxigeno\" is missing"},
        {"spawn inside the table",
         [](Json& m) {
             m["spawns"][0] = Json::array({0.0, 14.0});
         },
         "spawns[0]", "inside walls"},
        {"station off the floors",
         [](Json& m) {
             m["stations"][2]["at"] = Json::array({0.0, 40.0});
         },
         "stations[2].at", "no floor"},
        {"one teleport group", [](Json& m) { m["teleports"].erase(1); }, "teleports", "at least 2"},
        {"lonely pad",
         [](Json& m) {
             m["teleports"][0]["pads"] = Json::array({Json::array({-34.5, 15.5})});
         },
         "teleports[0].pads", "at least two pads"},
        {"two door ids",
         [](Json& m) {
             for (auto& d : m["doors"]) d["id"] = d["id"].get<int>() % 2;
         },
         "doors", "at least 3"},
        {"no cameras", [](Json& m) { m["securityCameras"] = Json::array(); }, "securityCameras",
         "at least one"},
        {"flat minimap", [](Json& m) { m["minimap"]["farCorner"][1] = m["minimap"]["origin"][1]; }, "minimap",
         "differ"},
        {"huge number", [](Json& m) { m["camReportPos"][0] = 1e300; }, "camReportPos[0]", "out of range"},
        {"fractional door id", [](Json& m) { m["doors"][0]["id"] = 1.5; }, "doors[0].id", "whole number"},
    };
    for (const auto& c : cases) {
        Json m = shippedMap();
        c.breakIt(m);
        auto r = MapLoader::parse(m.dump(), "broken.json");
        ASSERT_FALSE(r.ok()) << c.what;
        const std::string expectedStart = std::string("broken.json: ") + c.entry + ": ";
        EXPECT_EQ(r.error.rfind(expectedStart, 0), 0u) << c.what << ": " << r.error;
        EXPECT_NE(r.error.find(c.problem), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(MapLoader, UnreadableFilesGiveAnError) {
    EXPECT_NE(MapLoader::parse("{\"name\": ", "cut.json").error.find("cut.json: (top level): not valid JSON"),
              std::string::npos);
    // Valid JSON, but a list at the top level.
    EXPECT_NE(MapLoader::parse("[1, 2]", "list.json").error.find("list.json: (top level)"),
              std::string::npos);
    EXPECT_NE(MapLoader::parse("", "empty.json").error.find("empty.json"), std::string::npos);
    auto missing = MapLoader::loadFile("/nonexistent/nowhere.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("nowhere.json: (file): cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace jelly::content
