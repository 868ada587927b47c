#include "content/map_validator.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "content/content_tunables.h"
#include "content/map_reader.h"
#include "core/task_catalogue.h"

namespace jelly::content {

namespace {

std::string at(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// Two decimals are kept: x 1.5 and y -2 give "(1.50, -2.00)".
std::string show(engine::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// Checks that an avatar can stand at p: on some floor, and (unless it may overlap a wall) outside every wall.
void reachable(const MapData& m, MapReader& r, const std::string& path, engine::Vec2 p,
               bool mayTouchWall = false) {
    if (r.failed()) return;
    bool onFloor = false;
    // Floors may overlap; lying inside one of them is enough.
    for (const auto& f : m.floors) onFloor = onFloor || f.area.contains(p);
    if (!onFloor) {
        r.fail(path, "the point " + show(p) + " lies on no floor; move it into a room or corridor");
        return;
    }
    // With mayTouchWall set, a floor is still required and just the wall test is dropped.
    if (mayTouchWall) return;
    for (size_t i = 0; i < m.walls.size(); ++i)
        if (m.walls[i].contains(p)) {
            r.fail(path,
                   "the point " + show(p) + " lies inside " + at("walls", i) + "; move it clear of the wall");
            return;
        }
}

void checkStations(const MapData& m, MapReader& r) {
    // Tag and number together make the key, so station 1 of two different tasks does not clash.
    std::set<std::pair<std::string, int>> seen;
    for (size_t i = 0; i < m.stations.size() && !r.failed(); ++i) {
        const auto& s = m.stations[i];
        const auto path = at("stations", i);
        // The null test has to come first, because the branches after it read task->id and
        // task->steps. The chain also keeps a station refused by an earlier branch out of seen.
        const auto* task = core::findCatalogueTask(s.tag);
        if (!task) {
            r.fail(path + ".tag", "\"" + s.tag + "\" is not a task of the catalogue");
        } else if (s.taskId != task->id) {
            r.fail(path + ".taskId", "task \"" + s.tag + "\" has id " + std::to_string(task->id) + ", not " +
                                         std::to_string(s.taskId));
        } else if (s.sub < 1 || s.sub > task->steps) {
            // With steps at 3, numbers 1 to 3 pass, while 0 and 4 end here.
            r.fail(path + ".sub", "task \"" + s.tag + "\" has stations 1 to " + std::to_string(task->steps) +
                                      ", not " + std::to_string(s.sub));
        } else if (!seen.insert({s.tag, s.sub}).second) {
            r.fail(path, "station " + std::to_string(s.sub) + " of \"" + s.tag + "\" appears twice");
        }
        reachable(m, r, path + ".at", s.at);
    }
    // Unknown and doubled stations are ruled out above, so what is left to find is gaps. If a task
    // has 2 steps and the map lists just station 1, the pair with 2 is absent from seen and is
    // reported.
    for (const auto& t : core::kTaskCatalogue)
        for (int sub = 1; sub <= t.steps && !r.failed(); ++sub)
            if (!seen.count({std::string(t.name), sub}))
                r.fail("stations", "station " + std::to_string(sub) + " of \"" + std::string(t.name) +
                                       "\" is missing; every task needs all of its stations");
}

void checkDevices(const MapData& m, MapReader& r) {
    std::set<int> groups;
    for (size_t i = 0; i < m.teleports.size() && !r.failed(); ++i) {
        const auto& g = m.teleports[i];
        if (!groups.insert(g.group).second) r.fail(at("teleports", i) + ".group", "group id used twice");
        if (g.pads.size() < 2) r.fail(at("teleports", i) + ".pads", "a group needs at least two pads");
        for (size_t k = 0; k < g.pads.size(); ++k)
            reachable(m, r, at(at("teleports", i) + ".pads", k), g.pads[k]);
    }
    // After a failure the loop may have stopped early and left groups short, but a message from
    // here is then ignored.
    if (groups.size() < ContentTunables::minTeleportGroups)
        r.fail("teleports", "the map needs at least " + std::to_string(ContentTunables::minTeleportGroups) +
                                " teleport pad groups");
    // Doors may share an id, and a shared id counts once: doors numbered 1, 1 and 2 make two ids.
    std::set<int> doorIds;
    for (const auto& d : m.doors) doorIds.insert(d.id);
    if (doorIds.size() < ContentTunables::minDoorIds)
        r.fail("doors", "the map needs doors with at least " + std::to_string(ContentTunables::minDoorIds) +
                            " different ids, found " + std::to_string(doorIds.size()));
    if (m.securityCameras.empty()) r.fail("securityCameras", "the map needs at least one security camera");
    // The far corner may lie on either side of the origin, but an equal x or y would leave the
    // area with no width or height.
    if (m.minimapOrigin.x == m.minimapFarCorner.x || m.minimapOrigin.y == m.minimapFarCorner.y)
        r.fail("minimap", "origin and farCorner must differ in x and in y");
}

}  // namespace

void MapValidator::check(const MapData& m, MapReader& r) {
    if (m.floors.empty()) r.fail("floors", "the map needs at least one floor");
    if (m.walls.empty()) r.fail("walls", "the map needs walls");
    if (m.spawns.size() != ContentTunables::spawnCount)
        r.fail("spawns", "expected " + std::to_string(ContentTunables::spawnCount) + " spawn points, found " +
                             std::to_string(m.spawns.size()));
    for (size_t i = 0; i < m.spawns.size(); ++i) reachable(m, r, at("spawns", i), m.spawns[i]);
    checkStations(m, r);
    reachable(m, r, "fusibles", m.electricityRepairPoint);
    reachable(m, r, "tptask", m.teleportRepairPoint);
    reachable(m, r, "preRoundStation", m.preRoundStation);
    reachable(m, r, "cameraStation", m.cameraStation);
    // The emergency point's area lies over the meeting table; avatars reach it at the table's edge.
    reachable(m, r, "emergency", m.emergency, true);
    checkDevices(m, r);
}

}  // namespace jelly::content
