#include "content/match_templates.h"

#include <string>

#include "content/content_tunables.h"
#include "content/match_wiring.h"
#include "content/scene_names.h"
#include "core/avatar_parts.h"
#include "core/layers.h"
#include "platform/engine/animator.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"
#include "platform/engine/theme.h"
#include "platform/session/network_view.h"
#include "round/avatar_appearance.h"

namespace jelly::content {

namespace {

using core::AvatarParts;

engine::GameObject& make(engine::Scene& scene, std::string_view name, engine::GameObject* parent) {
    return scene.createObject(std::string(name), parent);
}

engine::GameObject& buildPlayer(engine::Scene& scene, engine::GameObject* parent) {
    const float box = ContentTunables::avatarBox;
    auto& root = make(scene, SceneNames::player, parent);
    root.setLayer(core::Layers::Player);
    // The network identity first: the components below register their remote calls on it as they wake.
    root.addComponent<session::NetworkView>();
    root.addComponent<round::AvatarAppearance>();
    root.addComponent<engine::SpriteRenderer>("jelly_shadow", engine::Color{0, 0, 0, 0.3f},
                                              engine::Vec2{box, box / 2});
    root.addComponent<engine::Rigidbody>(engine::Rigidbody::Type::Dynamic);
    root.addComponent<engine::Collider>(engine::Vec2{box, box});

    auto& sprites = make(scene, AvatarParts::Sprites, &root);
    auto& clips = sprites.addComponent<engine::ClipPlayer>();
    clips.addClip({std::string(AvatarParts::clipVanish), 0.4, false, {}, {}});
    clips.addClip({std::string(AvatarParts::clipVanishBack), 0.4, false, {}, {}});

    auto& living = make(scene, AvatarParts::AnimatorObject, &sprites);
    living.addComponent<engine::Animator>();
    make(scene, AvatarParts::SpriterObject, &living)
        .addComponent<engine::SpriteRenderer>("jelly_body", engine::Color{}, engine::Vec2{1, 1});

    auto& ghost = make(scene, AvatarParts::AnimatorObject_Dead, &sprites);
    ghost.addComponent<engine::Animator>();
    make(scene, AvatarParts::SpriterObject_Dead, &ghost)
        .addComponent<engine::SpriteRenderer>("jelly_ghost", engine::Color{1, 1, 1, 0.6f},
                                              engine::Vec2{1, 1});
    ghost.setActive(false);

    // The name tag holds the living label and the meeting-capsule label, whose text the meeting turns on;
    // the ghost carries its own label, so a dead player's name shows only where its ghost does.
    auto& name = make(scene, AvatarParts::Name, &root);
    name.setLocalPosition({0, 0.9f, 0});
    auto& livingName = make(scene, AvatarParts::nameUI, &name);
    livingName.setTag(std::string(AvatarParts::namesTag));
    livingName.addComponent<engine::Text>("", ContentTunables::nameSize).bold = true;
    auto& capsule = make(scene, AvatarParts::nameUICapsule, &name);
    capsule.setTag(std::string(AvatarParts::nameCapsuleTag));
    auto& capsuleText = capsule.addComponent<engine::Text>("", ContentTunables::nameSize);
    capsuleText.bold = true;
    capsuleText.setEnabled(false);
    auto& dead = make(scene, AvatarParts::nameUIDead, &ghost);
    dead.setLocalPosition({0, 0.9f, 0});
    dead.setTag(std::string(AvatarParts::namesDeadTag));
    dead.addComponent<engine::Text>("", ContentTunables::nameSize).bold = true;

    // The detective's scanning range; the avatar code keeps it only on the local avatar.
    auto& detective = make(scene, AvatarParts::CollisionDetective, &root);
    detective.addComponent<engine::Collider>(engine::Vec2{6, 6}, engine::Vec2{}, true);
    MatchWiring::installAvatar(root);
    return root;
}

// One number of the start countdown, in the middle of the start screen.
engine::GameObject& buildCounterNumber(engine::Scene& scene, engine::GameObject* parent) {
    auto& root =
        engine::ScreenBuilder(scene).image(parent, SceneNames::counterNumber, engine::at({0, 0}, {200, 200}),
                                           "number_1", engine::Theme::highlight);
    // The clip is added but not set to play on start. Its 0.2 seconds equal
    // CoreTunables::counterVanish, the time a number is given to vanish before it goes.
    root.addComponent<engine::ClipPlayer>().addClip({"Counter_Destroy", 0.2, false, {}, {}});
    return root;
}

}  // namespace

void MatchTemplates::registerAll(engine::TemplateRegistry& templates) {
    templates.add(std::string(SceneNames::player), buildPlayer);
    templates.add(std::string(SceneNames::counterNumber), buildCounterNumber);
}

}  // namespace jelly::content
