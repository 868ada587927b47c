#pragma once

#include "core/subsystem_install.h"

namespace jelly::engine {
class Client;
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::avatar {

// The avatar's row of the match: its role, vision circle and step total from the match events, the scene's
// camera and vision objects, and movement and looks on every avatar (the functions below).
class AvatarInstall : public core::SubsystemInstall {
  public:
    explicit AvatarInstall(float baseSpeed) : baseSpeed_(baseSpeed) {}
    void onClient(engine::Client& client) override;
    void onScene(const core::MatchSceneParts& parts) override;
    void onAvatar(engine::GameObject& player) override;

  private:
    float baseSpeed_;
};

// Adds movement, replication, looks and vision circle to an avatar built by the "Player" template (its
// children "Sprites", "AnimatorObject", "SpriterObject", "AnimatorObject_Dead", "SpriterObject_Dead", "name",
// "CollisionDetective" are used where present). Call at the end of the template.
void installAvatar(engine::GameObject& player, float baseSpeed);

// Adds the match scene's vision and camera objects: the follow rig and size easing on "cam", the cone on the
// object `GameData.fov` names (or "FieldOfView"), the blackout fade on "EventSystem", the colour presets,
// the appearance listener and the lobby return. Call after the scene's objects exist.
void installMatchObjects(engine::Scene& scene);

}  // namespace jelly::avatar
