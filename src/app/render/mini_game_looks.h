#pragma once

#include "app/render/sprite_looks.h"

namespace jelly::render {

// The looks column of the mini-game table: what each mini-game adds to the sprite looks, by its id.
class MiniGameLooks {
  public:
    using Adder = void (*)(SpriteLooks&);
    // What that mini-game adds; nullptr when the id has no entry.
    static Adder adderFor(int miniGameId);
};

// Each mini-game's own pictures.
void addCrowbarLooks(SpriteLooks& looks);
void addCableLooks(SpriteLooks& looks);
void addInitialiserLooks(SpriteLooks& looks);
void addMicrobeLooks(SpriteLooks& looks);
void addStabiliserLooks(SpriteLooks& looks);
void addClockLooks(SpriteLooks& looks);
void addFuseBoxLooks(SpriteLooks& looks);
void addCleanLooks(SpriteLooks& looks);
// A mini-game drawn with the theme's panels and text alone (the password and number panels).
void addThemeOnlyLooks(SpriteLooks& looks);

}  // namespace jelly::render
