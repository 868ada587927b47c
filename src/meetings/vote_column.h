#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

namespace jelly::engine {
class GameObject;
}

namespace jelly::meetings {

// One seat of the voting screen: a tap released on it opens the confirmation for the player sitting there.
class VoteColumn : public engine::Component {
  public:
    // The seat's tap (its button) was released.
    void released();
    // Tints a seat's jelly or a token with a player's colour.
    static void tint(engine::GameObject& o, int colour);

    // The player sitting here (0: nobody).
    std::int32_t actor = 0;
    std::string confirmationTemplate;
    std::string clickSound{"click"};
};

}  // namespace jelly::meetings
