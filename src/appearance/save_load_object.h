#pragma once

#include "platform/engine/component.h"

namespace jelly::appearance {

// The inventory's scene side: in the lobby, the match scene and the result screen it loads the client's
// record when it starts, and tells the player once when the file cannot be read.
class SaveLoadObject : public engine::Component {
  public:
    explicit SaveLoadObject(bool menu = false) : isMenu(menu) {}
    void start() override;

    // True in the lobby scene.
    bool isMenu = false;

    // The name of the message window about an unreadable file, and of its close control.
    static constexpr const char* problemWindow = "InventoryProblem";
    static constexpr const char* problemClose = "InventoryProblemClose";

  private:
    void showProblem(const std::string& text);
};

}  // namespace jelly::appearance
