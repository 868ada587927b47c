#pragma once

#include <string>

#include "platform/engine/input_field.h"
#include "platform/engine/scene.h"

namespace jelly::window {

// Typing into the scene's text fields: which one has the focus, and what keys do to it.
class TextEntry {
  public:
    // The focused, usable field of the scene; nullptr when none.
    static engine::InputField* focused(const engine::Scene& scene);
    // Gives the focus to the field on the named object, ending the edit of any other; false when it has none.
    static bool focus(engine::Scene& scene, const std::string& objectName);
    // Ends the edit of the focused field, if any (a click elsewhere, Return or Escape).
    static void finish(engine::Scene& scene);
    // Adds typed text (UTF-8) to the focused field; false when no field has the focus.
    static bool type(engine::Scene& scene, const std::string& text);
    // Removes the last character (not just the last byte) of the focused field.
    static bool backspace(engine::Scene& scene);
    // The text without its last UTF-8 character.
    static std::string dropLastCharacter(std::string text);
};

}  // namespace jelly::window
