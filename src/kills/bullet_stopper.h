#pragma once

#include "platform/engine/component.h"

namespace jelly::engine {
class Collider;
}

namespace jelly::kills {

// On an object that stops bullets: a bullet touching it bursts.
class BulletStopper : public engine::Component {
  public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace jelly::kills
