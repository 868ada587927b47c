#pragma once

#include <string>

#include "lobby/entry/entry_tunables.h"

namespace jelly::lobby {

// The client's game settings record: the version retries connect with and the nickname the lobby sends with
// every connection and writes into new rooms. One per client, in its state.
struct GameSettings {
    std::string version = EntryTunables::appVersion;
    // The nickname last read from the local setting "Name" (or set by the nickname field).
    std::string nickname = EntryTunables::defaultNickname;

    const std::string& gameVersion() const { return version; }
};

}  // namespace jelly::lobby
