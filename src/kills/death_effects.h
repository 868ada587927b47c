#pragma once

#include <string>

#include "kills/kill_names.h"
#include "platform/engine/component.h"

namespace jelly::kills {

// On the avatar's living look: the smoke puff of a death and the paw print its animation leaves.
class DeathEffects : public engine::Component {
  public:
    void awake() override;

    // Creates the smoke puff in front of everything at the look's place.
    void spawnSmoke();
    // Creates the paw print a little above the look (called by the death animation).
    void spawnPawPrint();

    std::string smokeTemplate{KillNames::poofTemplate};
    std::string pawPrintTemplate{KillNames::pawTemplate};
};

}  // namespace jelly::kills
