#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace jelly::engine {

// The keyboard keys the game reads.
enum class Key { E, F, C, R, Space, Return, Escape };

// One control's state in the current frame.
struct ButtonState {
    bool pressed = false;  // held now
    bool down = false;     // went down this frame
    bool up = false;       // went up this frame
    bool touched = false;  // a pointer is over it
};

// A client's input for one frame, fed by the window client, tests and bots through the same calls.
class Input {
  public:
    // Turns the presses and releases fed since the last frame into this frame's states.
    void latch();

    // Feeding: on-screen buttons by name, keys, joysticks, the pointer and touches.
    void pressButton(const std::string& name) { events_.push_back({Target::Button, name, Key::E, true}); }
    void releaseButton(const std::string& name) { events_.push_back({Target::Button, name, Key::E, false}); }
    void setTouched(const std::string& name, bool touched) { touched_[name] = touched; }
    void pressKey(Key k) { events_.push_back({Target::Key, {}, k, true}); }
    void releaseKey(Key k) { events_.push_back({Target::Key, {}, k, false}); }
    // Sets a joystick's two axes, clamped to -1..1.
    void setStick(const std::string& name, Vec2 axes);
    void setPointer(Vec2 canvasPosition, bool primaryDown);
    void setTouches(std::vector<Vec2> touches) { touches_ = std::move(touches); }

    // Reading.
    ButtonState button(const std::string& name) const;
    bool keyDown(Key k) const { return get(keys_, k).down; }
    bool keyUp(Key k) const { return get(keys_, k).up; }
    bool keyHeld(Key k) const { return get(keys_, k).pressed; }
    Vec2 stick(const std::string& name) const;
    Vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return pointerState_.pressed; }
    bool pointerDown() const { return pointerState_.down; }
    bool pointerUp() const { return pointerState_.up; }
    const std::vector<Vec2>& touches() const { return touches_; }

  private:
    enum class Target { Button, Key };
    struct Event {
        Target target;
        std::string name;
        Key key;
        bool press;
    };
    template <class K>
    static ButtonState get(const std::map<K, ButtonState>& m, const K& k) {
        auto it = m.find(k);
        return it == m.end() ? ButtonState{} : it->second;
    }
    static void apply(ButtonState& s, bool press);

    std::vector<Event> events_;
    std::map<std::string, ButtonState> buttons_;
    std::map<Key, ButtonState> keys_;
    std::map<std::string, bool> touched_;
    std::map<std::string, Vec2> sticks_;
    Vec2 pointer_{};
    bool pointerFed_ = false;
    ButtonState pointerState_{};
    std::vector<Vec2> touches_;
};

}  // namespace jelly::engine
