#include "devices/door_trap_button.h"

#include <string>

#include "core/game_data.h"
#include "core/match_values.h"
#include "devices/device_names.h"
#include "devices/device_tunables.h"
#include "devices/door_trap.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void DoorTrapButton::closeDoor() {
    auto& s = core::GameData::statics(client());
    if (s.doorTrapCooldown > 0) return;
    s.doorTrapCooldown = DeviceTunables::doorCooldown;
    if (auto* events = scene().find("EventSystem"))
        if (auto* constants = events->getComponent<core::MatchValues>()) constants->closeDoorTimer();
    for (auto* o : scene().findAllWithTag(std::string(DeviceNames::doorTag)))
        if (auto* door = o->getComponent<DoorTrap>(); door && door->doorId == doorId) door->closeDoor();
}

void DoorTrapButton::update() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) return;
    auto* image = gameObject().getComponent<engine::Image>();
    const int left = core::GameData::statics(client()).doorTrapCooldown;
    if (left > 0 && button->interactable) {
        button->interactable = false;
        if (image) image->color.a = DeviceTunables::dimmedAlpha;
    } else if (left <= 0 && !button->interactable) {
        button->interactable = true;
        if (image) image->color.a = 1;
    }
}

}  // namespace jelly::devices
