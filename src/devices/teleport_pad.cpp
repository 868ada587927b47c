#include "devices/teleport_pad.h"

#include <vector>

#include "core/avatar_directory.h"
#include "core/avatar_parts.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "core/screen_guards.h"
#include "devices/device_guards.h"
#include "devices/device_match_events.h"
#include "devices/device_names.h"
#include "devices/device_tunables.h"
#include "devices/teleport_pad_chooser.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"

namespace jelly::devices {

namespace {

using core::AvatarParts;

engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}

engine::ClipPlayer* spritesClips(const engine::GameObject& avatar) {
    auto* sprites = avatar.findChild(std::string(AvatarParts::Sprites));
    return sprites ? sprites->getComponent<engine::ClipPlayer>() : nullptr;
}

// What a vanish hid of an avatar, so that the appear shows that again and nothing it was not showing.
class VanishedLook : public engine::Component {
  public:
    std::vector<engine::ObjectId> drawings;
};

void hideDrawings(engine::GameObject& o, std::vector<engine::ObjectId>& hidden) {
    bool any = false;
    for (auto* r : o.getComponents<engine::SpriteRenderer>())
        if (r->enabled()) {
            r->setEnabled(false);
            any = true;
        }
    if (any) hidden.push_back(o.id());
    for (auto* child : o.children()) hideDrawings(*child, hidden);
}

// Every drawing of the avatar gives it away (its body, shadow and weapon), and so does its name tag.
void setSeen(engine::GameObject& avatar, bool seen) {
    auto* look = avatar.getComponent<VanishedLook>();
    if (!look) look = &avatar.addComponent<VanishedLook>();
    if (!seen) {
        hideDrawings(avatar, look->drawings);
    } else {
        for (auto id : look->drawings)
            if (auto* o = avatar.scene().findById(id))
                for (auto* r : o->getComponents<engine::SpriteRenderer>()) r->setEnabled(true);
        look->drawings.clear();
    }
    if (auto* name = avatar.findChild(std::string(AvatarParts::Name))) name->setActive(seen);
}

}  // namespace

void TeleportPad::start() {
    setLooks(false);
}

void TeleportPad::setLooks(bool highlighted) {
    if (auto* o = byId(scene(), active)) o->setActive(highlighted);
    if (auto* o = byId(scene(), inactive)) o->setActive(!highlighted);
}

bool TeleportPad::canTravel() const {
    return DeviceGuards::canUse(scene());
}

void TeleportPad::onTriggerEnter(engine::Collider& other) {
    auto& avatar = other.gameObject();
    if (!DeviceGuards::isLocalDeserter(client(), avatar) || !DeviceGuards::isAlive(avatar) ||
        !DeviceGuards::playing(client()))
        return;
    if (core::ScreenGuards::isOpen(scene(), DeviceNames::chooserTag)) isTravelling = true;
    playerClose = true;
    standing_ = true;
    setLooks(true);
    close = avatar.id();
}

void TeleportPad::onTriggerExit(engine::Collider& other) {
    auto& avatar = other.gameObject();
    if (!DeviceGuards::isLocalDeserter(client(), avatar)) return;
    isTravelling = false;
    playerClose = false;
    standing_ = false;
    setLooks(false);
    close = avatar.id();
}

void TeleportPad::update() {
    if (!playerClose || !canTravel() || !DeviceGuards::playing(client())) return;
    auto* traveller = byId(scene(), close);
    if (!traveller || traveller->isBeingDestroyed() || !DeviceGuards::isAlive(*traveller)) return;
    if (DeviceGuards::actionDown(client())) isPressing = true;
    if (DeviceGuards::actionUp(client()) && isPressing) use();
}

void TeleportPad::use() {
    auto& c = client();
    const auto viewId = core::AvatarDirectory::localViewId(c);
    auto* me = viewId ? core::AvatarDirectory::avatarById(c, *viewId) : byId(scene(), close);
    if (!me) return;
    // A vanish or appear still playing: the press is dropped and the player presses again.
    if (auto* clips = spritesClips(*me); clips && clips->isPlaying()) return;
    isPressing = false;
    playerClose = false;
    const bool leaving = core::ScreenGuards::isOpen(scene(), DeviceNames::chooserTag);
    core::send(c,
               protocol::DeserterTravel{core::AvatarDirectory::viewIdOf(*me), leaving, groupId, padNumber});
    core::MatchEventHub::of<devices::Teleported>(c).emit({DeviceGuards::localActor(c), leaving});
    playTravel(*me, leaving);
    if (leaving) {
        for (auto* ui : scene().findAllWithTag(std::string(DeviceNames::chooserTag))) scene().destroy(*ui);
        return;
    }
    isTravelling = true;
    auto* chooser = scene().instantiate(chooserTemplate);
    if (auto* ui = chooser ? chooser->getComponent<TeleportPadChooser>() : nullptr) {
        ui->groupId = groupId;
        ui->padNumber = padNumber;
        ui->padCount = padCount;
    }
}

void TeleportPad::playTravel(engine::GameObject& c, bool appearing) {
    c.setPosition(gameObject().position());
    engine::ObjectId effect = 0;
    const auto& name = core::GameData::statics(client()).dieEffect;
    if (auto* copy = name.empty() ? nullptr : scene().instantiate(name, c.position(), c.rotationZ()))
        effect = copy->id();
    startRoutine(sequence(c.id(), appearing, effect));
}

engine::Routine TeleportPad::sequence(engine::ObjectId traveller, bool appearing, engine::ObjectId effect) {
    if (auto* c = byId(scene(), traveller); c && !appearing)
        if (auto* clips = spritesClips(*c)) clips->play(std::string(AvatarParts::clipVanish));
    if (auto* fx = byId(scene(), effect))
        if (auto* anim = fx->findChild(std::string(DeviceNames::effectAnim)))
            if (auto* clips = anim->getComponent<engine::ClipPlayer>())
                clips->play(std::string(DeviceNames::effectClip));
    co_await engine::wait(DeviceTunables::padReArm);
    if (auto* c = byId(scene(), traveller); c && !c->isBeingDestroyed()) {
        setSeen(*c, appearing);
        if (appearing)
            if (auto* clips = spritesClips(*c)) clips->play(std::string(AvatarParts::clipVanishBack));
        // Only the deserter who still stands here gets the pad back: anywhere else the pad would answer this
        // client's button for an avatar that is not on it.
        if (standing_ && close == traveller && core::AvatarDirectory::isMine(*c)) playerClose = true;
    }
    co_await engine::wait(DeviceTunables::padEffectHold);
    if (auto* fx = byId(scene(), effect); fx && !fx->isBeingDestroyed()) scene().destroy(*fx);
}

}  // namespace jelly::devices
