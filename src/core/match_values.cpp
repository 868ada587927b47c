#include "core/match_values.h"

#include "core/game_data.h"
#include "core/room_rule_values.h"
#include "platform/engine/client.h"

namespace jelly::core {

MatchValues::Values& MatchValues::values(engine::Client& client) {
    return client.state().get<Values>();
}

int MatchValues::killCooldown(engine::Client& client) {
    return client.state().get<RoomRuleValues>().whole("rechargetime");
}

int MatchValues::callCooldown(engine::Client& client) {
    return client.state().get<RoomRuleValues>().whole("startnewdiscuss");
}

void MatchValues::closeDoorTimer() {
    stopRoutine("_closeDoorTimer");
    startRoutine("_closeDoorTimer", countDoorTrapDown());
}

engine::Routine MatchValues::countDoorTrapDown() {
    auto& s = GameData::statics(client());
    while (s.doorTrapCooldown > 0) {
        co_await engine::wait(1);
        s.doorTrapCooldown = s.doorTrapCooldown - 1;
    }
}

}  // namespace jelly::core
