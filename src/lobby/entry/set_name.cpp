#include "lobby/entry/set_name.h"

#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/game_settings.h"
#include "lobby/entry/lobby_network.h"
#include "platform/engine/client.h"
#include "platform/engine/input_field.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/scene.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

namespace {
engine::InputField* fieldOf(engine::Scene& scene, engine::ObjectId id) {
    engine::GameObject* o = scene.findById(id);
    return o ? o->getComponent<engine::InputField>() : nullptr;
}
}  // namespace

void SetName::start() {
    nickname = client().settings().getString("Name", EntryTunables::defaultNickname);
    if (realtime::RealtimeClient* n = networkOf(client())) n->setNickname(nickname);
    client().state().get<GameSettings>().nickname = nickname;
    if (auto* field = fieldOf(scene(), nameField)) field->setTextWithoutNotify(nickname);
}

void SetName::commitNickname(const std::string& name) {
    realtime::RealtimeClient* n = networkOf(client());
    if (name.empty()) {
        if (n) n->setNickname(nickname);
        if (auto* field = fieldOf(scene(), nameField)) field->setTextWithoutNotify(nickname);
        return;
    }
    nickname = name;
    client().state().get<GameSettings>().nickname = name;
    if (n) n->setNickname(name);
    client().settings().setString("Name", name);
}

}  // namespace jelly::lobby
