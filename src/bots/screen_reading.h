#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace jelly::bots {

// What a bot reads off an open screen, as a person looks at it: the objects shown under its root, their
// texts, whether a control can be used.
class ScreenReading {
  public:
    // The object of that name shown under the root (active ones only); nullptr when none.
    static const engine::GameObject* find(const engine::GameObject& root, const std::string& name);
    // The object of that name anywhere under the root, shown or hidden (a part that the screen moves, turns
    // or hides in turn); nullptr when none.
    static engine::GameObject* part(const engine::GameObject& root, std::string_view name);
    // The text shown on an object; empty when none.
    static std::string text(const engine::GameObject* object);
    static std::string text(const engine::GameObject& root, const std::string& name) {
        return text(find(root, name));
    }
    // The whole number at the start of a shown text; nothing when it does not start with one.
    static std::optional<int> number(const std::string& text);
    // A control shown under the root that takes a press.
    static bool usable(const engine::GameObject& root, const std::string& name);
};

}  // namespace jelly::bots
