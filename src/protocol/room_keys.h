#pragma once

#include <array>
#include <string_view>

namespace jelly::protocol {

// How the room settings editor shows a setting.
enum class SettingDisplay { Number, NumberTimes, NumberSeconds, Toggle };

// One of the thirteen room rules: key, creation default, range [min, max, step], display and lobby mirror.
struct RoomSettingInfo {
    std::string_view key;
    float defaultValue;
    float min;
    float max;
    float step;
    SettingDisplay display;
    std::string_view mirror;  // empty when the lobby cannot see it
};

// The room rules, in the order a room's copy is loaded.
constexpr std::array<RoomSettingInfo, 13> kRoomSettings = {{
    {"deserters", 1, 1, 2, 1, SettingDisplay::Number, "C0"},
    {"inovision", 1, 0.5f, 1.5f, 0.25f, SettingDisplay::NumberTimes, ""},
    {"desvision", 1.25f, 0.5f, 1.5f, 0.25f, SettingDisplay::NumberTimes, ""},
    {"detectivepoints", 1, 1, 2, 1, SettingDisplay::Number, ""},
    {"deserterpoints", 2, 1, 2, 1, SettingDisplay::Number, ""},
    {"rechargetime", 20, 10, 45, 5, SettingDisplay::NumberSeconds, ""},
    {"enabledet", 1, 0, 1, 1, SettingDisplay::Toggle, "C2"},
    {"penalizacion", 1, 0, 1, 1, SettingDisplay::Toggle, "C1"},
    {"complex", 1, 1, 3, 1, SettingDisplay::Number, ""},
    {"normal", 2, 1, 5, 1, SettingDisplay::Number, ""},
    {"discusstime", 35, 10, 60, 5, SettingDisplay::NumberSeconds, ""},
    {"votetime", 45, 10, 90, 5, SettingDisplay::NumberSeconds, ""},
    {"startnewdiscuss", 25, 10, 45, 5, SettingDisplay::NumberSeconds, ""},
}};

// The table entry of a rule; nullptr when the key is not one of the thirteen.
constexpr const RoomSettingInfo* findRoomSetting(std::string_view key) {
    for (const auto& s : kRoomSettings)
        if (s.key == key) return &s;
    return nullptr;
}

// The room's other property keys and the lobby it lives in.
struct RoomKeys {
    static constexpr std::string_view NormalMissions = "Mision_Normal";
    static constexpr std::string_view QuickMissions = "Mision_Quick";
    static constexpr std::string_view Nickname = "Nickname";
    static constexpr std::string_view RoomCode = "nameRoom";
    static constexpr std::string_view DeserterCountMirror = "C0";
    static constexpr std::string_view PenaltyMirror = "C1";
    static constexpr std::string_view DetectiveMirror = "C2";
    static constexpr std::string_view PublicMirror = "C3";
    // Marks a change made by the room settings editor; only such changes reach the local copy.
    static constexpr std::string_view SettingsEditMarker = "customroom";
    static constexpr std::string_view lobbyName = "customLobby";
};

// The properties the lobby sees and filters on, in order.
constexpr std::array<std::string_view, 6> kLobbyKeys = {"C0", "C1", "C2", "C3", "Nickname", "nameRoom"};

}  // namespace jelly::protocol
