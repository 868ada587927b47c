#include "devices/secret_door.h"

#include <string>

#include "core/event_router.h"
#include "core/match_event_hub.h"
#include "devices/device_guards.h"
#include "devices/device_match_events.h"
#include "devices/device_names.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"

namespace jelly::devices {

namespace {

// One door pointer in each client's state, empty until a door's `awake` claims it.
struct SecretDoorSlot {
    SecretDoor* door = nullptr;
};

SecretDoor*& slot(engine::Client& client) {
    return client.state().get<SecretDoorSlot>().door;
}

engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}

}  // namespace

SecretDoor* SecretDoor::secretDoor(engine::Client& client) {
    return slot(client);
}

void SecretDoor::awake() {
    registration_.claim(client(), &slot, *this);
}

void SecretDoor::start() {
    setLooks(false);
}

void SecretDoor::setLooks(bool highlighted) {
    if (auto* o = byId(scene(), active)) o->setActive(highlighted);
    if (auto* o = byId(scene(), inactive)) o->setActive(!highlighted);
}

bool SecretDoor::canOpen() const {
    return DeviceGuards::canUse(scene());
}

// A missing object or clip player counts as not opening, so the press still goes through and is
// announced.
bool SecretDoor::opening() const {
    auto* o = byId(scene(), openAnim);
    auto* clips = o ? o->getComponent<engine::ClipPlayer>() : nullptr;
    return clips && clips->isPlaying(std::string(DeviceNames::secretOpen));
}

void SecretDoor::onTriggerEnter(engine::Collider& other) {
    auto& avatar = other.gameObject();
    if (!DeviceGuards::isLocalDeserter(client(), avatar) || !DeviceGuards::isAlive(avatar) ||
        !DeviceGuards::playing(client()))
        return;
    playerClose = true;
    setLooks(true);
    close = avatar.id();
}

void SecretDoor::onTriggerExit(engine::Collider& other) {
    if (!DeviceGuards::isLocalDeserter(client(), other.gameObject())) return;
    playerClose = false;
    setLooks(false);
    close = 0;
}

void SecretDoor::update() {
    if (!canOpen() || !playerClose || !DeviceGuards::playing(client())) return;
    auto* avatar = byId(scene(), close);
    if (!avatar || avatar->isBeingDestroyed() || !DeviceGuards::isAlive(*avatar)) return;
    auto& input = client().input();
    const bool pressed =
        input.button(std::string(DeviceNames::actionButton)).pressed || input.keyUp(engine::Key::E);
    if (!pressed || opening()) return;
    core::send(client(), protocol::OpenSecretDoor{0});
    core::MatchEventHub::of<devices::SecretDoorOpened>(client()).emit({DeviceGuards::localActor(client())});
    openPassage();
}

void SecretDoor::openPassage() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot("doorSlide");
    if (auto* o = byId(scene(), openAnim))
        if (auto* clips = o->getComponent<engine::ClipPlayer>())
            clips->play(std::string(DeviceNames::secretOpen));
}

}  // namespace jelly::devices
