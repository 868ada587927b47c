#include "lobby/public_room_switch.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "lobby/lobby_tunables.h"
#include "lobby/room_network.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/scene.h"
#include "protocol/room_keys.h"

namespace jelly::lobby {

namespace {

// "C3" is a float when the room is made and a 32-bit integer once a switch has written it.
bool readsAsOne(const realtime::Value& v) {
    if (const auto* i = v.get<std::int32_t>()) return *i == 1;
    if (const auto* f = v.get<float>()) return *f == 1.0f;
    return false;
}

}  // namespace

bool& PublicRoomSwitch::isPublic(engine::Client& client) {
    return client.state().get<Statics>().isPublic;
}

void PublicRoomSwitch::start() {
    startRoutine("follow", follow());
}

engine::Routine PublicRoomSwitch::follow() {
    bool first = true;
    while (core::GameData::statics(client()).gameState == core::GameStates::Waiting) {
        realtime::RealtimeClient* n = roomNetworkOf(client());
        if (const auto* room = n ? n->room() : nullptr) {
            const auto it = room->properties.find(std::string(protocol::RoomKeys::PublicMirror));
            if (it != room->properties.end()) {
                // The host is the writer: after its first look it keeps its own state, since the room's copy
                // still holds the old flag until a flip's echo is back.
                if (first || !n->isHost()) isPublic(client()) = readsAsOne(it->second);
                first = false;
                showState();
            }
        }
        co_await engine::wait(LobbyTunables::publicRewriteSeconds);
    }
}

void PublicRoomSwitch::flipSwitch() {
    realtime::RealtimeClient* n = roomNetworkOf(client());
    if (!n || !n->isHost()) return;
    bool& on = isPublic(client());
    on = !on;
    client().settings().setFloat("isPublic", on ? 1.0f : 0.0f);
    showState();
}

void PublicRoomSwitch::showState() {
    const bool on = isPublic(client());
    if (auto* o = scene().findById(isPublicObject)) o->setActive(on);
    if (auto* o = scene().findById(isPrivateObject)) o->setActive(!on);
    realtime::RealtimeClient* n = roomNetworkOf(client());
    if (n && n->inRoom() && n->isHost())
        n->setRoomProperties(
            {{std::string(protocol::RoomKeys::PublicMirror), realtime::Value(std::int32_t{on ? 1 : 0})}});
}

}  // namespace jelly::lobby
