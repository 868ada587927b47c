#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "avatar/avatar_install.h"
#include "avatar/character_movement.h"
#include "avatar/field_of_view.h"
#include "core/layers.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "support/temp_folder.h"

namespace jelly::avatar::testing {

inline constexpr float kSpeed = 4.0f;

// A small avatar shaped like the match's: a body, "Sprites" with the living and the ghost look, a name label.
inline engine::GameObject& buildTestAvatar(engine::Scene& scene, engine::GameObject* parent) {
    auto& root = scene.createObject("Player", parent);
    root.addComponent<engine::Rigidbody>(engine::Rigidbody::Type::Dynamic);
    root.addComponent<engine::Collider>(engine::Vec2{0.8f, 0.8f});
    auto& sprites = scene.createObject("Sprites", &root);
    auto& clips = sprites.addComponent<engine::ClipPlayer>();
    clips.addClip({"anim_tp_player", 0.4, false, {}, {}});
    clips.addClip({"anim_tp_player_back", 0.4, false, {}, {}});
    auto& living = scene.createObject("AnimatorObject", &sprites);
    living.addComponent<engine::Animator>();
    scene.createObject("SpriterObject", &living).addComponent<engine::SpriteRenderer>("jelly_body");
    auto& ghost = scene.createObject("AnimatorObject_Dead", &sprites);
    ghost.addComponent<engine::Animator>();
    scene.createObject("SpriterObject_Dead", &ghost).addComponent<engine::SpriteRenderer>("jelly_ghost");
    scene.createObject("name", &root);
    scene.createObject("CollisionDetective", &root)
        .addComponent<engine::Collider>(engine::Vec2{6, 6}, engine::Vec2{}, true);
    installAvatar(root, kSpeed);
    return root;
}

// The match scene's objects that the avatar code reaches: "cam" with its darkness, the cone, "EventSystem".
inline void buildTestMatchScene(engine::Scene& scene) {
    auto& cam = scene.createObject("cam");
    cam.addComponent<engine::Camera>(7.25f);
    scene.createObject("Darkness", &cam).transform().localScale = {500, 500, 1};
    scene.createObject("FieldOfView");
    scene.createObject("EventSystem");
    installMatchObjects(scene);
}

// A wall on the walls' layer, as the map builds them.
inline engine::GameObject& addWall(engine::Scene& scene, engine::Vec2 centre, engine::Vec2 size) {
    auto& w = scene.createObject("Wall");
    w.setPosition(engine::Vec3{centre.x, centre.y, 0});
    w.setTag("map");
    w.setLayer(core::Layers::Map);
    w.addComponent<engine::Collider>(size);
    return w;
}

// One client with the test match scene loaded, without any network.
class OfflineMatch {
  public:
    OfflineMatch()
        : client_(engine::ClientConfig{"solo", engine::Folders::under(root_), 7, engine::LogLevel::Error,
                                       nullptr}) {
        client_.registerScene(2, "Game", [](engine::Scene& s) { buildTestMatchScene(s); });
        client_.loadScene(2);
    }
    engine::Client& client() { return client_; }
    engine::Scene& scene() { return client_.scene(); }

  private:
    jelly::test::TempFolder root_{"jelly-avatar"};
    engine::Client client_;
};

}  // namespace jelly::avatar::testing
