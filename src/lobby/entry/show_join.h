#pragma once

#include <string>

#include "lobby/entry/lobby_names.h"
#include "platform/engine/component.h"

namespace jelly::lobby {

// Opens the join-by-code window; bound to the "Join by code" button.
class ShowJoin : public engine::Component {
  public:
    // The join-by-code window's template.
    std::string joinTemplate{LobbyNames::joinWindowTemplate};

    // Creates the window, unless one is open already.
    void showJoin();
};

}  // namespace jelly::lobby
