#include "content/map_loader.h"

#include <fstream>
#include <sstream>

#include "content/map_reader.h"
#include "content/map_validator.h"

namespace jelly::content {

namespace {

using Json = MapReader::Json;

// Builds the path that an error message shows, counting from 0: the third floor is "floors[2]",
// and the first pad of the second group is "teleports[1].pads[0]".
std::string at(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// The key serves both for finding the list and for naming its entries in errors; the empty path
// stands for the top level.
void readPoints(MapReader& r, const Json& root, const std::string& key, std::vector<engine::Vec2>& out) {
    const Json* list = r.array(root, key, "");
    if (!list) return;
    for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
        engine::Vec2 p;
        if (r.point((*list)[i], at(key, i), p)) out.push_back(p);
    }
}

void readFloors(MapReader& r, const Json& root, MapData& m) {
    const Json* list = r.array(root, "floors", "");
    // A null list skips the loop, and a failure ends it at the first bad entry.
    for (size_t i = 0; list && i < list->size() && !r.failed(); ++i) {
        MapFloor f;
        const Json& e = (*list)[i];
        if (r.textAt(e, "name", at("floors", i), f.name) && r.rect(e, at("floors", i), f.area))
            m.floors.push_back(f);
    }
}

void readWalls(MapReader& r, const Json& root, MapData& m) {
    const Json* list = r.array(root, "walls", "");
    for (size_t i = 0; list && i < list->size() && !r.failed(); ++i) {
        MapRect w;
        if (r.rect((*list)[i], at("walls", i), w)) m.walls.push_back(w);
    }
}

void readStations(MapReader& r, const Json& root, MapData& m) {
    const Json* list = r.array(root, "stations", "");
    for (size_t i = 0; list && i < list->size() && !r.failed(); ++i) {
        const Json& e = (*list)[i];
        const std::string path = at("stations", i);
        MapStation s;
        // The checks stop at the first field that cannot be read, so a station is added only when
        // all four are there.
        if (r.textAt(e, "tag", path, s.tag) && r.integerAt(e, "taskId", path, s.taskId) &&
            r.integerAt(e, "sub", path, s.sub) && r.pointAt(e, "at", path, s.at))
            m.stations.push_back(s);
    }
}

void readTeleports(MapReader& r, const Json& root, MapData& m) {
    const Json* list = r.array(root, "teleports", "");
    for (size_t i = 0; list && i < list->size() && !r.failed(); ++i) {
        const Json& e = (*list)[i];
        const std::string path = at("teleports", i);
        MapTeleportGroup g;
        const Json* pads = nullptr;
        // After a failed read, continue goes back to the loop's condition, which sees the failure
        // and ends the loop.
        if (!r.integerAt(e, "group", path, g.group) || !(pads = r.array(e, "pads", path))) continue;
        for (size_t k = 0; k < pads->size() && !r.failed(); ++k) {
            engine::Vec2 p;
            if (r.point((*pads)[k], at(path + ".pads", k), p)) g.pads.push_back(p);
        }
        // A group cut short by a bad pad still gets here, but parse then returns an error and
        // drops the whole map.
        m.teleports.push_back(g);
    }
}

void readDoors(MapReader& r, const Json& root, MapData& m) {
    const Json* list = r.array(root, "doors", "");
    for (size_t i = 0; list && i < list->size() && !r.failed(); ++i) {
        MapDoor d;
        const Json& e = (*list)[i];
        if (r.integerAt(e, "id", at("doors", i), d.id) && r.rect(e, at("doors", i), d.area))
            m.doors.push_back(d);
    }
}

void readCameras(MapReader& r, const Json& root, MapData& m) {
    const Json* list = r.array(root, "securityCameras", "");
    for (size_t i = 0; list && i < list->size() && !r.failed(); ++i) {
        MapCamera c;
        const Json& e = (*list)[i];
        const Json* facing = nullptr;
        // The facing is fetched first and converted second, so its path is put together by hand. A
        // camera without one is not added.
        if (r.pointAt(e, "at", at("securityCameras", i), c.at) &&
            (facing = r.member(e, "facing", at("securityCameras", i))) &&
            r.number(*facing, at("securityCameras", i) + ".facing", c.facing))
            m.securityCameras.push_back(c);
    }
}

void readMap(MapReader& r, const Json& root, MapData& m) {
    r.textAt(root, "name", "", m.name);
    readFloors(r, root, m);
    readWalls(r, root, m);
    readPoints(r, root, "spawns", m.spawns);
    r.pointAt(root, "camReportPos", "", m.camReportPos);
    r.pointAt(root, "meetingTable", "", m.meetingTable);
    readStations(r, root, m);
    r.pointAt(root, "fusibles", "", m.electricityRepairPoint);
    r.pointAt(root, "tptask", "", m.teleportRepairPoint);
    r.pointAt(root, "preRoundStation", "", m.preRoundStation);
    r.pointAt(root, "cameraStation", "", m.cameraStation);
    r.pointAt(root, "emergency", "", m.emergency);
    readTeleports(r, root, m);
    readDoors(r, root, m);
    r.rectAt(root, "secretDoor", "", m.secretDoor);
    readCameras(r, root, m);
    const Json* minimap = r.member(root, "minimap", "");
    if (minimap) {
        r.pointAt(*minimap, "origin", "minimap", m.minimapOrigin);
        r.pointAt(*minimap, "farCorner", "minimap", m.minimapFarCorner);
    }
}

}  // namespace

MapLoadResult MapLoader::parse(const std::string& text, const std::string& fileName) {
    MapLoadResult result;
    // No exceptions: a damaged file is an ordinary outcome here.
    Json root = Json::parse(text, nullptr, false);
    // With exceptions turned off, the parser marks bad text by a discarded value, so this test
    // must come before any other use of root.
    if (root.is_discarded()) {
        result.error =
            fileName + ": (top level): not valid JSON; check the file for a missing comma or bracket";
        return result;
    }
    if (!root.is_object()) {
        result.error = fileName + ": (top level): expected an object holding the map's entries";
        return result;
    }
    MapReader reader;
    MapData map;
    readMap(reader, root, map);
    // Only a fully read map is validated; otherwise fields left at their defaults could be taken
    // for mistakes in the file. The validator reports through the same reader, which is why
    // failed() is asked again afterwards.
    if (!reader.failed()) MapValidator::check(map, reader);
    if (reader.failed()) {
        result.error = fileName + ": " + reader.entry() + ": " + reader.problem();
        return result;
    }
    // The map is moved in only at this point, so a result with an error carries no map.
    result.map = std::move(map);
    return result;
}

MapLoadResult MapLoader::loadFile(const std::filesystem::path& path) {
    const std::string fileName = path.filename().string();
    // Binary mode hands the parser the file's bytes without any translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        MapLoadResult result;
        result.error = fileName + ": (file): cannot be opened; check that " + path.string() + " exists";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), fileName);
}

}  // namespace jelly::content
