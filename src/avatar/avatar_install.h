#pragma once

namespace jelly::engine {
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::avatar {

// Adds movement, replication, looks and vision circle to an avatar built by the "Player" template (its
// children "Sprites", "AnimatorObject", "SpriterObject", "AnimatorObject_Dead", "SpriterObject_Dead", "name",
// "CollisionDetective" are used where present). Call at the end of the template.
void installAvatar(engine::GameObject& player, float baseSpeed);

// Adds the match scene's vision and camera objects: the follow rig and size easing on "cam", the cone on the
// object `GameData.fov` names (or "FieldOfView"), the blackout fade on "EventSystem", the colour presets,
// the appearance listener and the lobby return. Call after the scene's objects exist.
void installMatchObjects(engine::Scene& scene);

}  // namespace jelly::avatar
