#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace jelly::protocol {

// Player property keys; every value is a 32-bit integer written only by the player's own client.
struct PlayerKeys {
    static constexpr std::string_view MyColor = "MyColor";
    static constexpr std::string_view MyHat = "MyHat";
    static constexpr std::string_view MyHead = "MyHead";
    static constexpr std::string_view SpawnID = "SpawnID";
    // No client writes a role any more (the referee tells roles); a received write of it is refused.
    static constexpr std::string_view MyRole = "MyRole";
    static constexpr std::string_view ViewID = "ViewID";
    static constexpr std::string_view RandomNumber = "RandomNumber";
};

// A player property with the values a receiver accepts; `extra` is one more allowed value outside the range.
struct PlayerKeyInfo {
    std::string_view key;
    std::int32_t min;
    std::int32_t max;
    std::int32_t extra;
};

// Every player property: the plain head is 99, "ViewID" is -1 in the host's copy before a reload.
constexpr std::array<PlayerKeyInfo, 7> kPlayerKeys = {{
    {PlayerKeys::MyColor, 1, 11, 1},
    {PlayerKeys::MyHat, 0, 13, 0},
    {PlayerKeys::MyHead, 1, 12, 99},
    {PlayerKeys::SpawnID, 0, 9, 0},
    {PlayerKeys::MyRole, 0, 2, 0},
    {PlayerKeys::ViewID, 1, INT32_MAX, -1},
    {PlayerKeys::RandomNumber, 0, 98, 0},
}};

// True when the key is a player property and the value one it may take.
constexpr bool isValidPlayerValue(std::string_view key, std::int32_t value) {
    for (const auto& k : kPlayerKeys)
        if (k.key == key) return (value >= k.min && value <= k.max) || value == k.extra;
    return false;
}

}  // namespace jelly::protocol
