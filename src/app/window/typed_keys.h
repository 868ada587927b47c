#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace jelly::window {

// Typing on a screen keyboard: with no text field focused, a typed letter presses the word panel's key that
// carries it and Return presses its enter key, as clicking them would.
class TypedKeys {
  public:
    // Presses the key of each typed letter (any case); false when no key took any.
    static bool type(engine::Scene& scene, const std::string& text);
    // Presses the panel's enter key; false when no such key is shown.
    static bool enter(engine::Scene& scene);
};

}  // namespace jelly::window
