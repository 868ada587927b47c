#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::round {

// The appearance of a new avatar: a sound and a short effect, on its own client at once and, through the
// host's "showTpStart" call, on everybody else's.
class AvatarAppearance : public engine::Component {
  public:
    void awake() override;
    void start() override;

    // Plays the appearance sound and effect here.
    void showAppearance();

    // The match manager object's sound source, found when the avatar starts.
    engine::ObjectId audioSource = 0;
    std::string appearSound = "tp_appear";
};

}  // namespace jelly::round
