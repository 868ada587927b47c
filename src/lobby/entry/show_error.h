#pragma once

#include <string>

#include "lobby/entry/lobby_names.h"
#include "platform/engine/component.h"

namespace jelly::lobby {

// Opens the one error window. Its template is kept in the client's state so any scene can show errors.
class ShowError : public engine::Component {
  public:
    // The client-wide copy of the window's template name.
    struct Statics {
        std::string errorTemplate{LobbyNames::errorTemplate};
    };

    // The error window's template; copied into the client's state when this component starts.
    std::string errorTemplate{LobbyNames::errorTemplate};

    void start() override;

    // Shows text in a new error window, removing the black join screen; dropped while a window is open.
    static void showError(engine::Scene& scene, const std::string& text);
};

}  // namespace jelly::lobby
