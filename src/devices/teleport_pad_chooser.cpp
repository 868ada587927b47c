#include "devices/teleport_pad_chooser.h"

#include <string>

#include "devices/device_names.h"
#include "devices/teleport_pad.h"
#include "kills/kill_network.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void DesertorTP_UI::nextTP() {
    ACTUALSUB_ID = ACTUALSUB_ID >= MaxID ? 1 : ACTUALSUB_ID + 1;
    setPosition();
}

void DesertorTP_UI::prevTP() {
    ACTUALSUB_ID = ACTUALSUB_ID < 2 ? MaxID : ACTUALSUB_ID - 1;
    setPosition();
}

void DesertorTP_UI::setPosition() {
    AllTPS.clear();
    engine::GameObject* target = nullptr;
    for (auto* o : scene().findAllWithTag(std::string(DeviceNames::padTag))) {
        AllTPS.push_back(o->id());
        auto* pad = o->getComponent<teletransportation>();
        // The last one found wins when several match.
        if (pad && pad->ID_TP == TPID && pad->SUBID_TP == ACTUALSUB_ID) target = o;
    }
    if (!target) return;
    // This player's own networked object is its avatar (the chat, id 1, is the scene's).
    const auto viewId = kills::KillNetwork::localViewId(client());
    auto* me = viewId ? kills::KillNetwork::avatarById(client(), *viewId) : nullptr;
    if (!me) return;
    me->setPosition(target->position().xy());
}

}  // namespace jelly::devices
