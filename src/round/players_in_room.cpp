#include "round/players_in_room.h"

#include <string>

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/room_rule_values.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "protocol/view_ids.h"
#include "round/match_registry.h"

namespace jelly::round {

namespace {

PlayersInRoom*& slot(engine::Client& client) {
    return client.state().get<MatchRegistry>().playersInRoom;
}

std::string red(const std::string& s) {
    return "<color=red>" + s + "</color>";
}
}  // namespace

void PlayersInRoom::awake() {
    core::GameData::statics(client()).gameState = core::GameStates::Waiting;
    registration_.claim(client(), &slot, *this);
    startRoutine("counting", counting());
}

engine::Routine PlayersInRoom::counting() {
    co_await engine::wait(core::CoreTunables::playersCounterFirst);
    // Counted every frame, not every two seconds, so a player who arrives is shown at once; the strings are
    // rebuilt only when the number changes.
    while (core::GameData::statics(client()).gameState == core::GameStates::Waiting) {
        recount();
        co_await engine::nextFrame();
    }
}

void PlayersInRoom::recount() {
    auto* session = session::GameSession::of(client());
    if (!session) return;
    const auto& net = session->network();
    int a = 0;
    for (const auto& [id, obj] : net.objects())
        if (id >= protocol::ViewIds::FirstCreated) ++a;
    if (a == playersCountNumber) return;
    playersCountNumber = a;
    const int inRoom = net.room() ? net.room()->playerCount() : 0;
    const auto& rules = client().state().get<core::RoomRuleValues>();
    playersCount = inRoom < minPlayers ? red(std::to_string(a)) : std::to_string(inRoom);
    if (a < minPlayers)
        deserterCount = red("0");
    else if (rules.whole("deserters") <= 1)
        deserterCount = "1";
    else
        deserterCount = (a == 4 || a == 5) ? "1(2)" : "2";
    if (a < core::CoreTunables::detectiveFromPlayers || rules.whole("enabledet") == 0)
        detectiveShown = "<color=red>No</color>";
    else
        detectiveShown =
            client().localization().selected() == 1 ? "<color=blue>Sí</color>" : "<color=blue>Yes</color>";
    refreshLabel();
}

void PlayersInRoom::refreshLabel() {
    auto* o = label ? scene().findById(label) : nullptr;
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    const bool spanish = client().localization().selected() == 1;
    text->text = (spanish ? "Jugadores: " : "Players: ") + playersCount + "\n" +
                 (spanish ? "Impostores: " : "Impostors: ") + deserterCount + "\n" +
                 "Detective: " + detectiveShown;
}

}  // namespace jelly::round
