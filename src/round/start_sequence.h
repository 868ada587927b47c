#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/core_tunables.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::round {

class RoleAssigner;

// The start sequence on the start screen: the countdown, the host's role draw, the reveal with the versus
// animation and the switch to play; the host aborts it when the room's player count changes.
class StartSequence : public engine::Component {
  public:
    void awake() override;
    void onEnable() override;

    // Aborts the start and brings the waiting room back.
    void abortStart();
    // One pass of the role reveal: counts, texts and the local role card.
    void showRolesPass();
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
    static std::string pointsToken(int i);

    // Scene values.
    int totalCounter = core::CoreTunables::totalCounter;
    std::string numberTemplate;
    std::vector<std::string> numberSprites;
    engine::ObjectId spawnNumber = 0;
    engine::ObjectId phoneAnimation = 0, roomData = 0, playersPanel = 0;
    engine::ObjectId vs = 0, versusAnimation = 0, initialDoor = 0;
    engine::ObjectId audioSource = 0;
    std::string suspense;
    engine::ObjectId deserters = 0, detective = 0, innocents = 0;
    engine::ObjectId deserterRoleCard = 0, detectiveRoleCard = 0, innocentRoleCard = 0;
    engine::ObjectId unstartedScreen = 0, unstartedPhoneScreen = 0, minimapScreen = 0;
    engine::ObjectId progressBar = 0;
    engine::ObjectId startControl = 0;
    RoleAssigner* roleAssigner = nullptr;
    // Versus clip name, the door clip name and the progress bar's showing clip.
    std::string versusClip = "Versus";
    std::string doorClip = "Open_Door";

  private:
    engine::Routine counter();
    engine::Routine showRoles();
    // The host's draw with the counts for the room as it is now.
    void drawRoles();
    // The local player's role for this round, as far as it is known yet.
    std::optional<int> ownRole() const;
    void play(engine::ObjectId clips, const std::string& clip);
    void setActive(engine::ObjectId id, bool active);
    void setText(engine::ObjectId id, const std::string& text);
    bool isHost() const;
    bool isReferee() const;
    int roomPlayerCount() const;
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<StartSequence> registration_;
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

}  // namespace jelly::round
