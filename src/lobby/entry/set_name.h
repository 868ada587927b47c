#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::lobby {

// The lobby's nickname field: shows the stored nickname and keeps what the player types.
class SetName : public engine::Component {
  public:
    std::string nickname;
    // The nickname input field.
    engine::ObjectId nameField = 0;

    void start() override;
    // Bound to the end of editing: an empty name puts the stored one back, any other is kept.
    void commitNickname(const std::string& name);
};

}  // namespace jelly::lobby
