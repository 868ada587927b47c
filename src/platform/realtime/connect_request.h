#pragma once

#include <string>

#include "platform/realtime/message.h"

namespace jelly::realtime {

// The Connect request in this client's protocol version. `token` is the secret an earlier Connected gave
// this client ("" for none): presenting it keeps the player's public id.
inline Message connectRequest(const std::string& appVersion, const std::string& nickname,
                              const std::string& token = {}) {
    return {MessageKind::Connect,
            {appVersion.substr(0, kMaxNameLength), nickname.substr(0, kMaxNameLength),
             std::int32_t{kProtocolVersion}, token.substr(0, kMaxTokenLength)}};
}

}  // namespace jelly::realtime
