#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
}
namespace jelly::core {
class GameData;
}  // namespace jelly::core
namespace jelly::round {
class MatchManager;
}  // namespace jelly::round

namespace jelly::content {

// The host's phone panel: its title and the start control with its caption.
struct PhoneScreen {
    engine::ObjectId root{}, title{}, startButton{}, startText{};
};

// The objects of the waiting room and start screens.
struct MatchScreenIds {
    engine::ObjectId roleControls{}, taskList{};
    engine::ObjectId unstarted{}, roomData{}, roomDataText{}, players{}, playersInfo{};
    PhoneScreen phone;
    engine::ObjectId initialDoor{};
    engine::ObjectId startScreen{}, spawnNumber{}, versus{}, deserters{}, detective{}, innocents{};
    engine::ObjectId deserterRoleCard{}, detectiveRoleCard{}, innocentRoleCard{};
};

// The waiting room and start screens of the match scene: the host's phone panel with the start control,
// the two information panels with the player counter, the start screen with its countdown, versus screen
// and role cards, and the role controls that the reveal shows.
class MatchScreens {
  public:
    // Builds the screens and hands their objects to the match manager and the registry.
    static MatchScreenIds build(engine::Scene& scene, core::GameData& data, round::MatchManager& manager);
};

}  // namespace jelly::content
