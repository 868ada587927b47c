#pragma once

#include <string_view>

namespace jelly::devices {

// Names of objects, tags, templates, controls and clips that the hacking code, its screens and the bots
// share.
struct HackingNames {
    // The repair spots' markers (the spots' tags are in the sabotage table), the siren.
    static constexpr std::string_view activeIn = "Active_IN";
    static constexpr std::string_view activeOut = "Active_OUT";
    static constexpr std::string_view siren = "Siren";
    static constexpr std::string_view sirenClip = "Siren_Flash";
    static constexpr std::string_view sirenSound = "siren";
    // The tablets' templates and their controls, pressed by name.
    static constexpr std::string_view deserterTabletTemplate = "HackTablet";
    static constexpr std::string_view detectiveTabletTemplate = "HackTabletDetective";
    static constexpr std::string_view hackRoot = "Hack";
    static constexpr std::string_view cutLightsButton = "HackApagon";
    static constexpr std::string_view breakTeleportButton = "HackAveriaTP";
    static constexpr std::string_view openScannerButton = "HackDetectarDesertor";
    static constexpr std::string_view closeButton = "HackClose";
    static constexpr std::string_view pointsText = "HackPointsText";
    static constexpr std::string_view hideClip = "Hide_Tablet";
    static constexpr std::string_view closeClip = "_Hide_Tablet";
    static constexpr std::string_view hideDone = "OnComplete";
    // The hack control's input name (also its object's name).
    static constexpr std::string_view hackButton = "UIHackBtn";
    // The repair pointer and its parts.
    static constexpr std::string_view pointerScreen = "Window_QuestPointer";
    static constexpr std::string_view warningPanel = "TextObject";
    static constexpr std::string_view pointer = "Pointer";
    static constexpr std::string_view arrow = "Arrow";
    static constexpr std::string_view cross = "Cross";
};

}  // namespace jelly::devices
