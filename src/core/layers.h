#pragma once

#include <array>
#include <string_view>

namespace jelly::core {

// The physics and drawing layers the game uses; a collider on layer n has the collision category 1 << n.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    // Walls and obstacles: bullets burst on them, bots plan around them, vision rays stop at them.
    static constexpr int Map = 8;
    // Remote avatars: drawn only inside the local vision cone.
    static constexpr int BehindFOV = 9;
    static constexpr int Player = 10;
    // Station, pad, door and meeting trigger areas.
    static constexpr int Interactable = 11;
    static constexpr int Bullet = 12;
};

// A layer's name as the scene and the logs show it.
struct LayerInfo {
    int number;
    std::string_view name;
};

// Every layer the game uses, by number and name.
constexpr std::array<LayerInfo, 7> kLayers = {{
    {Layers::Default, "Default"},
    {Layers::UI, "UI"},
    {Layers::Map, "map"},
    {Layers::BehindFOV, "behindFOV"},
    {Layers::Player, "Player"},
    {Layers::Interactable, "Interactable"},
    {Layers::Bullet, "Bullet"},
}};

// The layer number for a name; -1 when the game has no such layer.
constexpr int layerNumber(std::string_view name) {
    for (const auto& l : kLayers)
        if (l.name == name) return l.number;
    return -1;
}

}  // namespace jelly::core
