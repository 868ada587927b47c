#include "lobby/room_creation.h"

#include "platform/engine/local_settings.h"
#include "protocol/room_keys.h"

namespace jelly::lobby {

namespace {

// A stored value wins, then the default from the protocol's table. A key missing from that table
// falls back to 1.
float rule(const engine::LocalSettings& settings, std::string_view key) {
    const auto* info = protocol::findRoomSetting(key);
    return settings.getFloat(std::string(key), info ? info->defaultValue : 1.0f);
}

}  // namespace

// A key that appeared twice in the list would keep its last value here.
realtime::Properties RoomCreation::propertyTable() const {
    realtime::Properties out;
    for (const auto& [k, v] : properties) out[k] = v;
    return out;
}

CreationTable buildCreationTable(const engine::LocalSettings& settings, const std::string& nickname,
                                 const std::string& roomCode) {
    using K = protocol::RoomKeys;
    CreationTable t;
    auto add = [&t](std::string_view key, realtime::Value v) {
        t.emplace_back(std::string(key), std::move(v));
    };
    auto addRule = [&](std::string_view key) { add(key, rule(settings, key)); };
    add(K::NormalMissions, std::int32_t{1});
    add(K::QuickMissions, std::int32_t{3});
    for (auto key : {"inovision", "desvision", "detectivepoints", "deserterpoints", "rechargetime", "complex",
                     "normal", "discusstime", "votetime", "startnewdiscuss", "deserters"})
        addRule(key);
    add(K::Nickname, nickname);
    addRule("penalizacion");
    addRule("enabledet");
    add(K::DeserterCountMirror, rule(settings, "deserters"));
    add(K::PenaltyMirror, rule(settings, "penalizacion"));
    add(K::DetectiveMirror, rule(settings, "enabledet"));
    add(K::PublicMirror, settings.getFloat("isPublic", 1.0f));
    add(K::RoomCode, roomCode);
    return t;
}

RoomCreation makeRoomCreation(const engine::LocalSettings& settings, const std::string& nickname,
                              const std::string& roomCode) {
    RoomCreation r;
    r.lobbyName = std::string(protocol::RoomKeys::lobbyName);
    r.properties = buildCreationTable(settings, nickname, roomCode);
    // Only the keys named here are passed on as visible to the lobby.
    for (auto k : protocol::kLobbyKeys) r.lobbyKeys.emplace_back(k);
    return r;
}

}  // namespace jelly::lobby
