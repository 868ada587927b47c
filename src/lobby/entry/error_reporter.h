#pragma once

#include <string>

#include "core/subscription.h"
#include "lobby/entry/lobby_names.h"
#include "platform/engine/component.h"

namespace jelly::lobby {

// Opens the one error window. Its template is kept in the client's state so any scene can show errors.
class ErrorReporter : public engine::Component {
  public:
    // The client-wide copy of the window's template name.
    struct Statics {
        std::string errorTemplate{LobbyNames::errorTemplate};
        // A message from the match that sent the client back, shown once the lobby starts.
        std::string pending;
        // Hears the match's way back to the lobby for as long as the client lives.
        core::Subscription leftToLobby;
    };

    // The error window's template; copied into the client's state when this component starts.
    std::string errorTemplate{LobbyNames::errorTemplate};

    void start() override;

    // Shows text in a new error window, removing the black join screen; dropped while a window is open.
    static void showError(engine::Scene& scene, const std::string& text);
    // Keeps the message of every way back from the match that has a cause, for the lobby's error window.
    static void listenForReturns(engine::Client& client);
};

}  // namespace jelly::lobby
