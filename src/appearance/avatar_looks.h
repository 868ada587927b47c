#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/player.h"
#include "platform/realtime/value.h"

namespace jelly::session {
class GameSession;
class NetworkView;
}  // namespace jelly::session

namespace jelly::appearance {

// An avatar's colour, hat, head and spawn slot: the local player's avatar chooses and publishes them, every
// avatar draws its player's from the player's properties.
class AvatarLooks : public engine::Component {
  public:
    void start() override;

    // Records the player this avatar belongs to.
    void setPlayerInfo(std::int32_t actor) { player_ = actor; }
    std::int32_t playerInfo() const { return player_; }
    // Chooses the lowest spawn slot no other player holds and publishes the table (local avatar only).
    void chooseSpawnSlot();
    // Chooses the stored colour, or the lowest free one on a clash, and publishes the table (local avatar
    // only).
    void chooseColor();
    // Draws the player's colour (then the hat) on this avatar.
    void drawColor(const realtime::Player& player);
    // Draws the player's head (then the colour and the hat).
    void drawHead(const realtime::Player& player);
    // Draws the player's hat over the player's head.
    void drawHat(const realtime::Player& player);
    // The player's spawn slot changed: nothing is drawn, but a slot clash with the local player is settled.
    void settleSpawnSlot(const realtime::Player& player);
    // Redraws every avatar from its player's properties, then this one from the local player's.
    void redrawAll();
    // Remove the avatar's marker dot (remote avatars show none).
    void removeMarkerDot();
    void restoreMarkerDot();

    // The appearance table of this avatar.
    const realtime::Properties& table() const { return table_; }
    // The customisation window published these values for the local player: the table takes them as
    // chosen and published.
    void adoptChoice(const realtime::Properties& published);

    // Parts of the avatar, by object id (0: the avatar has none).
    engine::ObjectId headImage = 0;
    engine::ObjectId specialHeadImage = 0;
    engine::ObjectId hatImage = 0;
    engine::ObjectId dot = 0;
    // The tint groups of the body and of the jelly form.
    engine::ObjectId bodyTint = 0;
    engine::ObjectId jellyTint = 0;

  private:
    session::GameSession* session() const;
    session::NetworkView* view() const;
    bool isLocal() const;
    int preferredColor();
    // The colour in this avatar's table, or the preferred one before there is one.
    int chosenColor();
    void publish();
    void tint(int colour);
    void showRenderer(engine::ObjectId id, bool shown);
    // The local avatar's AvatarLooks, or nullptr.
    AvatarLooks* localAvatar() const;
    AvatarLooks* avatarOf(const realtime::Player& player) const;
    // True when the local player must choose this key again because of the player's value.
    bool clashesWithLocal(const realtime::Player& player, std::string_view key) const;

    realtime::Properties table_;
    // What this avatar last wrote of each key.
    realtime::Properties published_;
    std::int32_t player_ = 0;
    std::optional<int> drawnColor_;
};

}  // namespace jelly::appearance
