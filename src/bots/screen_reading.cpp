/*
 * Searches an object tree depth first, in child order, and reads texts, leading numbers and button
 * states from it; the root itself is not matched. Lookups by name go through find, so a hidden
 * control reads as empty and unusable.
 */
#include "bots/screen_reading.h"

#include <charconv>

#include "platform/engine/button.h"
#include "platform/engine/text.h"

namespace jelly::bots {

const engine::GameObject* ScreenReading::find(const engine::GameObject& root, const std::string& name) {
    for (auto* child : root.children()) {
        // Skipping an inactive child skips its whole subtree, which cannot be showing either.
        if (!child->activeInHierarchy()) continue;
        if (child->name() == name) return child;
        if (auto* found = find(*child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* ScreenReading::part(const engine::GameObject& root, std::string_view name) {
    for (auto* child : root.children()) {
        if (child->name() == name) return child;
        if (auto* found = part(*child, name)) return found;
    }
    return nullptr;
}

// Does not check visibility: an object obtained through part is read even while hidden.
std::string ScreenReading::text(const engine::GameObject* object) {
    const auto* t = object ? object->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string();
}

std::optional<int> ScreenReading::number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "20s" gives 20; a number too large for an int gives nothing.
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

bool ScreenReading::usable(const engine::GameObject& root, const std::string& name) {
    const auto* o = find(root, name);
    const auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->interactable;
}

}  // namespace jelly::bots
