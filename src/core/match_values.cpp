#include "core/match_values.h"

#include "core/room_rule_values.h"
#include "core/game_data.h"
#include "platform/engine/client.h"

namespace jelly::core {

CONSTANTS::Values& CONSTANTS::values(engine::Client& client) {
    return client.state().get<Values>();
}

int CONSTANTS::KillTime(engine::Client& client) {
    return client.state().get<customData>().whole("rechargetime");
}

int CONSTANTS::CallTime(engine::Client& client) {
    return client.state().get<customData>().whole("startnewdiscuss");
}

void CONSTANTS::closeDoorTimer() {
    stopRoutine("_closeDoorTimer");
    startRoutine("_closeDoorTimer", _closeDoorTimer());
}

engine::Routine CONSTANTS::_closeDoorTimer() {
    auto& s = GameData::statics(client());
    while (s.timeDoor > 0) {
        co_await engine::wait(1);
        s.timeDoor = s.timeDoor - 1;
    }
}

}  // namespace jelly::core
