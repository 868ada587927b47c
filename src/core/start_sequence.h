#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/core_tunables.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::core {

class MyRole;

// The start sequence on the start screen: the countdown, the host's role draw, the reveal with the versus
// animation and the switch to play; the host aborts it when the room's player count changes.
class Starting : public engine::Component {
  public:
    void awake() override;
    void onEnable() override;

    // Aborts the start and brings the waiting room back.
    void ResetMaster();
    // One pass of the role reveal: counts, texts and the local role card.
    void ShowRolesPass();
    // Ends the sequence: play begins, once the local player's role is known; a role that arrives after the
    // versus animation is revealed first and play begins a moment later.
    void completedStart();
    // This client became host during the sequence: a draw its own countdown passed while nobody was host is
    // made now (the countdown's player-count check follows the host by itself).
    void hostTookOver();
    // A player left during the sequence; after the draw the host tests the round's end when play begins,
    // since the leaver may have been the only deserter.
    void playerLeft();
    // The hack-points token for a points setting: 1 and 2 have their own, anything else gives none.
    static std::string stringToPoints(int i);

    // Scene values.
    int totalCounter = CoreTunables::totalCounter;
    std::string numbersPrefab;
    std::vector<std::string> numbersSprite;
    engine::ObjectId spawnNumber = 0;
    engine::ObjectId PhoneAnimation = 0, RoomDatas = 0, Players = 0;
    engine::ObjectId vs = 0, VersusAnimation = 0, InitialDoor = 0;
    engine::ObjectId audioSource = 0;
    std::string suspense;
    engine::ObjectId desertors = 0, detective = 0, innocents = 0;
    engine::ObjectId choose_desertor = 0, choose_detective = 0, choose_innocent = 0;
    engine::ObjectId UI_Unstarted = 0, UI_Unstarted_smarth = 0, MINI_MAPA = 0;
    engine::ObjectId progressBar = 0;
    engine::ObjectId startControl = 0;
    MyRole* myRole = nullptr;
    // Versus clip name, the door clip name and the progress bar's showing clip.
    std::string versusClip = "Versus";
    std::string doorClip = "Open_Door";

  private:
    engine::Routine counter();
    engine::Routine ShowRoles();
    // The host's draw with the counts for the room as it is now.
    void drawRoles();
    // The local player's role for this round, as far as it is known yet.
    std::optional<int> ownRole() const;
    void play(engine::ObjectId clips, const std::string& clip);
    void setActive(engine::ObjectId id, bool active);
    void setText(engine::ObjectId id, const std::string& text);
    bool isHost() const;
    int roomPlayerCount() const;
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<Starting> registration_;
    // This sequence's countdown reached the draw (on the host, the draw was made).
    bool drawReached_ = false;
    // The versus animation ended before the role was known; play begins once it is.
    bool completePending_ = false;
    bool lateStartQueued_ = false;
    // A player left after the draw.
    bool leftAfterDraw_ = false;
    // Seconds this client has waited for its role after the versus animation.
    double roleWaited_ = 0;
    bool roleWaitOver_ = false;
};

}  // namespace jelly::core
