#pragma once

#include <array>
#include <string_view>

namespace jelly::engine {
class Scene;
}

namespace jelly::core {

// The tags whose presence on an active scene object means that a screen is open.
struct ScreenTags {
    static constexpr std::string_view Task = "Task";
    static constexpr std::string_view Kill = "Kill";
    static constexpr std::string_view VoteConfirmScreen = "Vote_UI";
    static constexpr std::string_view MeetingScreen = "Vote_TPS";
    static constexpr std::string_view Chat = "Chat";
    static constexpr std::string_view ChatFull = "ChatFull";
    static constexpr std::string_view TeleportChooser = "TP_UI";
    static constexpr std::string_view StartSequence = "Starting";
    static constexpr std::string_view KeptScreen = "UINOTDESTROYABLE";
    static constexpr std::string_view Tablet = "Tablet";
    static constexpr std::string_view Detector = "Detector";
};

// Asks the scene afresh on every call, so a screen opened earlier in the frame counts at once.
struct ScreenGuards {
    // The screens that keep a player from acting: while one is open the kill button stays off. Bots read the
    // same list to know when their player is held.
    static constexpr std::array<std::string_view, 7> Blocking = {
        ScreenTags::Task,          ScreenTags::Kill, ScreenTags::VoteConfirmScreen,
        ScreenTags::MeetingScreen, ScreenTags::Chat, ScreenTags::TeleportChooser,
        ScreenTags::StartSequence};
    // True while no active object carries the tag.
    static bool noneOpen(const engine::Scene& scene, std::string_view tag);
    static bool isOpen(const engine::Scene& scene, std::string_view tag) { return !noneOpen(scene, tag); }
};

}  // namespace jelly::core
