#include "devices/door_events.h"

#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void DoorEvents::awake() {
    onMessage("doorDestroy", [this] { doorOpen(); });
    onMessage("doorShut", [this] { doorShut(); });
}

void DoorEvents::doorOpen() {
    set(false);
}

void DoorEvents::doorShut() {
    set(true);
}

void DoorEvents::set(bool shut) {
    // The two halves are independent: an id of 0 skips only its own.
    if (auto* o = doorObject ? scene().findById(doorObject) : nullptr) o->setActive(shut);
    if (auto* o = collider ? scene().findById(collider) : nullptr)
        if (auto* box = o->getComponent<engine::Collider>()) box->setEnabled(shut);
}

}  // namespace jelly::devices
