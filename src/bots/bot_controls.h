#pragma once

#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class Client;
}

namespace jelly::bots {

// A bot's hands: everything it does goes through its own client's input and screen controls, as a person's
// touches would. A tap holds a button for one frame and lets go in the next.
class BotControls {
  public:
    explicit BotControls(engine::Client& client) : client_(client) {}

    // Lets go of what was tapped last time; call once per bot step, before acting.
    void releaseTaps();
    void tapButton(const std::string& name);
    void tapKey(engine::Key key);
    // Holds the stick at these axes until changed (zero lets go).
    void stick(const std::string& name, engine::Vec2 axes);
    // Puts the pointer (a finger or the mouse) at a canvas point, pressed or not, until moved again.
    void pointer(engine::Vec2 canvasPoint, bool held);
    // Presses the named screen control; false when it is not there or not usable.
    bool press(const std::string& objectName);
    bool canPress(const std::string& objectName) const;
    // Presses the named screen control and keeps it held with the pointer on it, as a finger resting on it;
    // false when it is not there or not usable.
    bool holdDown(const std::string& objectName);
    // Lifts the finger from a held control.
    void letGo(const std::string& objectName);
    // Turns the named toggle on or off; false when it is not there or not usable.
    bool setToggle(const std::string& objectName, bool on);
    // Types into the named input field.
    bool type(const std::string& objectName, const std::string& text);

  private:
    engine::Client& client_;
    std::vector<std::string> tappedButtons_;
    std::vector<engine::Key> tappedKeys_;
};

}  // namespace jelly::bots
