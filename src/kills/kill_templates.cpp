#include "kills/kill_templates.h"

#include <string>

#include "appearance/sprite_group_tint.h"
#include "core/layers.h"
#include "kills/body_found.h"
#include "kills/kill_names.h"
#include "kills/kill_tunables.h"
#include "kills/projectile.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/templates.h"

namespace jelly::kills {

namespace {

using engine::GameObject;
using engine::Scene;

GameObject& make(Scene& scene, std::string_view name, GameObject* parent) {
    return scene.createObject(std::string(name), parent);
}

// A drawing that removes itself after a while.
GameObject& effect(Scene& scene, GameObject* parent, std::string_view name, std::string sprite, float size,
                   double lifetime) {
    auto& o = make(scene, name, parent);
    o.addComponent<engine::SpriteRenderer>(std::move(sprite), engine::Color{}, engine::Vec2{size, size});
    // The lifetime counts from creation, so each new copy runs its full time whatever happened to
    // earlier ones.
    scene.destroy(o, lifetime);
    return o;
}

GameObject& buildBody(Scene& scene, GameObject* parent) {
    auto& root = make(scene, KillNames::bodyTemplate, parent);
    root.setTag(std::string(KillNames::tagBody));
    root.setLayer(core::Layers::Interactable);
    root.addComponent<BodyFound>();
    root.addComponent<engine::Collider>(engine::Vec2{KillTunables::bodyArea, KillTunables::bodyArea},
                                        engine::Vec2{}, true);
    auto& plate = make(scene, KillNames::bodyPlate, &root);
    plate.addComponent<engine::SpriteRenderer>("plato", engine::Color{}, engine::Vec2{1.2f, 0.6f});
    plate.addComponent<engine::ClipPlayer>().addClip(
        {std::string(KillNames::showClip), KillTunables::bodyShowLength, false, {}, {}});
    auto& outer = make(scene, KillNames::bodyJelly, &plate);
    auto& jelly = make(scene, KillNames::bodyJelly, &outer);
    jelly.addComponent<engine::SpriteRenderer>("jelly_body", engine::Color{}, engine::Vec2{1, 0.8f});
    jelly.addComponent<appearance::SpriteGroupTint>();
    return root;
}

GameObject& buildBullet(Scene& scene, GameObject* parent) {
    auto& o = make(scene, KillNames::bulletTemplate, parent);
    o.setTag(std::string(KillNames::tagBullet));
    o.setLayer(core::Layers::Bullet);
    o.addComponent<engine::SpriteRenderer>("bullet", engine::Color{1, 0.9f, 0.3f, 1},
                                           engine::Vec2{KillTunables::bulletBox, KillTunables::bulletBox});
    o.addComponent<engine::Rigidbody>(engine::Rigidbody::Type::Dynamic);
    o.addComponent<engine::Collider>(engine::Vec2{KillTunables::bulletBox, KillTunables::bulletBox},
                                     engine::Vec2{}, true);
    o.addComponent<Projectile>();
    scene.destroy(o, KillTunables::bulletLifetime);
    return o;
}

}  // namespace

void KillTemplates::registerAll(engine::TemplateRegistry& templates) {
    // PlayerAimWeapon asks for the bullet and the flash through the same KillNames constants, so a
    // template registered under another name would not be found there.
    templates.add(std::string(KillNames::bodyTemplate), buildBody);
    templates.add(std::string(KillNames::bulletTemplate), buildBullet);
    // Impact and death smoke share the "poof" sprite and differ in size and time: 0.5 for 0.4 s
    // here, 1.5 for 1 s below.
    templates.add(std::string(KillNames::impactTemplate), [](Scene& s, GameObject* p) -> GameObject& {
        return effect(s, p, KillNames::impactTemplate, "poof", 0.5f, KillTunables::impactLifetime);
    });
    templates.add(std::string(KillNames::poofTemplate), [](Scene& s, GameObject* p) -> GameObject& {
        return effect(s, p, KillNames::poofTemplate, "poof", 1.5f, KillTunables::poofLifetime);
    });
    // The print stays for 3 s, longer than the other effects, so it outlasts the smoke.
    templates.add(std::string(KillNames::pawTemplate), [](Scene& s, GameObject* p) -> GameObject& {
        return effect(s, p, KillNames::pawTemplate, "paw", 0.5f, KillTunables::pawLifetime);
    });
    templates.add(std::string(KillNames::flashTemplate), [](Scene& s, GameObject* p) -> GameObject& {
        return effect(s, p, KillNames::flashTemplate, "muzzle_flash", 0.3f, KillTunables::flashLifetime);
    });
}

void registerKillTemplates(engine::TemplateRegistry& templates) {
    KillTemplates::registerAll(templates);
}

}  // namespace jelly::kills
