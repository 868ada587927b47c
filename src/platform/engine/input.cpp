/*
 * Collects input as it is fed and turns it into per-frame states when latch runs. Buttons and keys
 * are queued as events and applied in order, while sticks, the pointer position and touches take
 * effect at once.
 */
#include "platform/engine/input.h"

#include <algorithm>

namespace jelly::engine {

void Input::apply(ButtonState& s, bool press) {
    if (press && !s.pressed) s.down = true;
    if (!press && s.pressed) s.up = true;
    s.pressed = press;
}

void Input::latch() {
    // Edges last one frame, so they are cleared before the new events are applied.
    for (auto& [_, s] : buttons_) s.down = s.up = false;
    for (auto& [_, s] : keys_) s.down = s.up = false;
    // A press and release fed between two latches leave down and up both true and pressed false.
    for (const auto& e : events_) {
        if (e.target == Target::Button)
            apply(buttons_[e.name], e.press);
        else
            apply(keys_[e.key], e.press);
    }
    events_.clear();
    bool held = pointerFed_;
    // Pointer edges come from comparing the last fed state with the previous frame's.
    pointerState_.down = held && !pointerState_.pressed;
    pointerState_.up = !held && pointerState_.pressed;
    pointerState_.pressed = held;
}

void Input::setStick(const std::string& name, Vec2 axes) {
    sticks_[name] = {std::clamp(axes.x, -1.0f, 1.0f), std::clamp(axes.y, -1.0f, 1.0f)};
}

void Input::setPointer(Vec2 canvasPosition, bool primaryDown) {
    pointer_ = canvasPosition;
    pointerFed_ = primaryDown;
}

ButtonState Input::button(const std::string& name) const {
    ButtonState s = get(buttons_, name);
    auto t = touched_.find(name);
    s.touched = t != touched_.end() && t->second;
    return s;
}

Vec2 Input::stick(const std::string& name) const {
    auto it = sticks_.find(name);
    return it == sticks_.end() ? Vec2{} : it->second;
}

}  // namespace jelly::engine
