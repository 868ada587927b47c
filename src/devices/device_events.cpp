#include "devices/device_events.h"

#include <string>
#include <vector>

#include "core/avatar_directory.h"
#include "core/event_router.h"
#include "core/match_event_hub.h"
#include "core/subscription.h"
#include "devices/device_match_events.h"
#include "devices/device_names.h"
#include "devices/door_trap.h"
#include "devices/full_map.h"
#include "devices/secret_door.h"
#include "devices/teleport_pad.h"
#include "meetings/meeting_match_events.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"

namespace jelly::devices {

namespace {

// Holding the subscriptions here keeps the handlers registered, since a destroyed one switches its
// entry off.
struct DeviceEventsState {
    std::vector<core::Subscription> registrations;
};

}  // namespace

void DeviceEvents::install(engine::Client& client) {
    auto& router = core::EventRouter::of(client);
    auto& held = client.state().get<DeviceEventsState>().registrations;
    held.clear();
    held.push_back(router.on<protocol::DeserterTravel>(
        [&client](const protocol::DeserterTravel& e, std::int32_t s) { onTeleport(client, e, s); }));
    held.push_back(router.on<protocol::OpenSecretDoor>(
        [&client](const protocol::OpenSecretDoor&, std::int32_t s) { onOpenSecret(client, s); }));
    held.push_back(router.on<protocol::CloseDoor>(
        [&client](const protocol::CloseDoor& e, std::int32_t s) { onCloseDoor(client, e.doorId, s); }));
    // A meeting gathers everybody at the table: the full map closes as the other screens do.
    held.push_back(core::MatchEventHub::of<meetings::MeetingCalled>(client).subscribe(
        [&client](const meetings::MeetingCalled&) {
            for (auto* map : client.scene().findAllComponents<FullMap>()) map->destroyMap();
        }));
}

void DeviceEvents::onTeleport(engine::Client& client, const protocol::DeserterTravel& travel,
                              std::int32_t sender) {
    auto* traveller = core::AvatarDirectory::avatarById(client, travel.avatarViewId);
    if (!traveller) return;
    const bool leaving = travel.leaving;
    const int group = travel.padGroup;
    const int sub = travel.padNumber;
    bool known = false;
    for (auto* o : client.scene().findAllWithTag(std::string(DeviceNames::padTag)))
        if (auto* pad = o->getComponent<TeleportPad>();
            pad && pad->groupId == group && pad->padNumber == sub) {
            pad->playTravel(*traveller, leaving);
            known = true;
        }
    // A pad this client does not have changes nothing here.
    if (known) core::MatchEventHub::of<devices::Teleported>(client).emit({sender, leaving});
}

void DeviceEvents::onOpenSecret(engine::Client& client, std::int32_t sender) {
    auto* door = SecretDoor::secretDoor(client);
    if (!door) return;
    core::MatchEventHub::of<devices::SecretDoorOpened>(client).emit({sender});
    door->openPassage();
}

void DeviceEvents::onCloseDoor(engine::Client& client, std::int32_t id, std::int32_t sender) {
    bool any = false;
    for (auto* o : client.scene().findAllWithTag(std::string(DeviceNames::doorTag)))
        if (auto* door = o->getComponent<DoorTrap>(); door && door->doorId == id) {
            door->closeLocally();
            any = true;
        }
    if (any) core::MatchEventHub::of<devices::DoorClosed>(client).emit({id, sender});
}

}  // namespace jelly::devices
