#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::core {

// One notice on the screen as a player reads it: the chat's notices are these, so the readers need not
// know the chat.
class ShownNotice : public engine::Component {
  public:
    // The words the notice shows, or the ones it was given while it has not drawn them yet.
    virtual std::string noticeText() const = 0;
};

}  // namespace jelly::core
