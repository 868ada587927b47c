#include "devices/door_trap.h"

#include <string>

#include "core/event_router.h"
#include "core/match_event_hub.h"
#include "devices/device_guards.h"
#include "devices/device_match_events.h"
#include "devices/device_names.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/game_object.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"

namespace jelly::devices {

void DoorTrap::closeDoor() {
    core::send(client(), protocol::CloseDoor{doorId});
    core::MatchEventHub::of<devices::DoorClosed>(client()).emit({doorId, DeviceGuards::localActor(client())});
    closeLocally();
}

void DoorTrap::closeLocally() {
    if (auto* animation = gameObject().getComponent<engine::ClipPlayer>())
        animation->play(std::string(DeviceNames::doorShut));
}

}  // namespace jelly::devices
