#include "lobby/entry/random_number_picker.h"

#include <string>

#include "lobby/entry/lobby_network.h"
#include "lobby/lobby_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

void RandomNumberPicker::onButtonPressed() {
    const int number = client().random().range(0, LobbyTunables::randomNumberMax + 1);
    if (auto* o = scene().findById(textId))
        if (auto* text = o->getComponent<engine::Text>()) text->text = std::to_string(number);
    if (realtime::RealtimeClient* n = networkOf(client()); n && n->inRoom())
        n->setLocalPlayerProperties({{"RandomNumber", realtime::Value(std::int32_t{number})}});
}

}  // namespace jelly::lobby
