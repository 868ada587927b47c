#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::appearance {

// The name labels above an avatar: its creator's nickname, in the living, ghost and capsule labels.
class NameLabels : public engine::Component {
  public:
    void start() override;

    engine::ObjectId nameUI = 0;
    engine::ObjectId nameUIDead = 0;
    engine::ObjectId nameUICapsule = 0;
};

}  // namespace jelly::appearance
