#pragma once

#include <memory>

#include "appearance/save_load.h"

namespace jelly::engine {
class Client;
}

namespace jelly::appearance {

// The client's own inventory record and file (in its data folder), made the first time it is asked for.
class ClientInventory {
  public:
    // The client's SaveLoad.
    static SaveLoad& of(engine::Client& client);
    // Set by the lobby's SaveLoad object (true) and the match's (false): where the record was last loaded.
    static bool& isMenu(engine::Client& client);
    // A leave through the confirmation screen that is still to be counted in the record.
    static void confirmLeave(engine::Client& client);
    // Counts a confirmed leave once (exitButtonPressed + 1) and saves; nothing when none is pending.
    static void countConfirmedLeave(engine::Client& client);
};

}  // namespace jelly::appearance
