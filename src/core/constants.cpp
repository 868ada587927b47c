#include "core/constants.h"

#include "core/custom_data.h"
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

}  // namespace jelly::core
