/*
 * Turns a bot's decisions into changes on its client's input and into calls on the controls of
 * that client's current scene. A tap spans two steps: tapButton and tapKey press and remember, and
 * the next releaseTaps lets go and forgets. Sticks, the pointer and controls held through holdDown
 * are not remembered there, so they stay as set until a caller changes them.
 */
#include "bots/bot_controls.h"

#include "platform/engine/client.h"
#include "platform/engine/screen_controls.h"

namespace jelly::bots {

void BotControls::releaseTaps() {
    auto& input = client_.input();
    for (const auto& b : tappedButtons_) input.releaseButton(b);
    for (auto k : tappedKeys_) input.releaseKey(k);
    // Forgetting the names keeps a later call from letting go of a button that holdDown has
    // pressed since.
    tappedButtons_.clear();
    tappedKeys_.clear();
}

void BotControls::tapButton(const std::string& name) {
    client_.input().pressButton(name);
    tappedButtons_.push_back(name);
}

void BotControls::tapKey(engine::Key key) {
    client_.input().pressKey(key);
    tappedKeys_.push_back(key);
}

void BotControls::stick(const std::string& name, engine::Vec2 axes) {
    client_.input().setStick(name, axes);
}

void BotControls::pointer(engine::Vec2 canvasPoint, bool held) {
    client_.input().setPointer(canvasPoint, held);
}

bool BotControls::press(const std::string& objectName) {
    return engine::controls::press(client_.scene(), objectName);
}

bool BotControls::holdDown(const std::string& objectName) {
    // Checked before any input changes, so a control that can't be used is not left pressed and
    // touched.
    if (!engine::controls::canPress(client_.scene(), objectName)) return false;
    auto& input = client_.input();
    input.pressButton(objectName);
    input.setTouched(objectName, true);
    return engine::controls::press(client_.scene(), objectName);
}

// Takes back both marks that holdDown set; the caller must pair the two, since releaseTaps covers
// tapped buttons only.
void BotControls::letGo(const std::string& objectName) {
    auto& input = client_.input();
    input.releaseButton(objectName);
    input.setTouched(objectName, false);
}

bool BotControls::canPress(const std::string& objectName) const {
    return engine::controls::canPress(client_.scene(), objectName);
}

bool BotControls::setToggle(const std::string& objectName, bool on) {
    return engine::controls::setToggle(client_.scene(), objectName, on);
}

bool BotControls::type(const std::string& objectName, const std::string& text) {
    return engine::controls::type(client_.scene(), objectName, text);
}

}  // namespace jelly::bots
