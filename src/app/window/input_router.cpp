/*
 * Translates SDL events into game input and into operations on the scene's controls. Mouse
 * positions are kept in window pixels and converted when used: to output pixels for hit tests, and
 * on to canvas units for the game's pointer. Keys go to a focused text field first and otherwise
 * to the game, while releases reach the game either way. Around each frame the caller sets the
 * sticks with feedSticks beforehand and calls afterFrame when the frame is done, which completes
 * clicks shorter than a frame.
 */
#include "app/window/input_router.h"

#include <algorithm>

#include "app/render/canvas_fit.h"
#include "app/render/renderer.h"
#include "app/render/screen_layout.h"
#include "app/window/text_entry.h"
#include "app/window/typed_keys.h"
#include "platform/engine/button.h"
#include "platform/engine/dropdown.h"
#include "platform/engine/screen_controls.h"
#include "platform/engine/slider.h"
#include "platform/engine/toggle.h"

namespace jelly::window {

void InputRouter::setWindowSize(int width, int height) {
    // Both sizes are kept at 1 or more because the window's size divides in toOutput, and a
    // minimised window may report zero.
    windowW_ = std::max(1, width);
    windowH_ = std::max(1, height);
}

void InputRouter::setOutputSize(int width, int height) {
    outputW_ = std::max(1, width);
    outputH_ = std::max(1, height);
}

engine::Vec2 InputRouter::toOutput(engine::Vec2 p) const {
    // With a window 1280 wide and an output 2560 wide, x 100 becomes 200.
    return {p.x * static_cast<float>(outputW_) / static_cast<float>(windowW_),
            p.y * static_cast<float>(outputH_) / static_cast<float>(windowH_)};
}

engine::Vec2 InputRouter::canvasPointer() const {
    engine::Vec2 out = toOutput(mouse_);
    return render::CanvasFit::forOutput(outputW_, outputH_).toCanvas({out.x, out.y});
}

InputRouter::Action InputRouter::handle(const SDL_Event& event, engine::Scene& scene, engine::Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            return Action::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                setWindowSize(event.window.data1, event.window.data2);
            else if (event.window.event == SDL_WINDOWEVENT_LEAVE)
                mouseInside_ = false;
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                held_ = {};  // key releases made while away never arrive; nobody keeps walking
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                return Action::Quit;
            return Action::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(event.key, scene, input);
        case SDL_TEXTINPUT:
            // Typed text goes to TypedKeys only when no text field took it.
            if (!TextEntry::type(scene, event.text.text)) TypedKeys::type(scene, event.text.text);
            return Action::None;
        case SDL_MOUSEMOTION:
            mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            mouseInside_ = true;
            // While a release is waiting for afterFrame the pointer still counts as down, or a
            // small movement after a quick click would end the press before the game saw it.
            input.setPointer(canvasPointer(), mouseDown_ || releaseLater_);
            // Must run before the comparison below, which needs the control now under the pointer.
            hover(scene);
            // A held control feels the pointer slide off it (and back on), as a finger leaving a button.
            if (!pressedButton_.empty()) input.setTouched(pressedButton_, hovered_ == pressedButton_);
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return Action::None;
            mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            mouseInside_ = true;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                mouseDown(scene, input);
            else
                mouseUp(input);
            // Looks again after the click, since operating a control may have changed what lies
            // under the pointer.
            hover(scene);
            return Action::None;
        default:
            return Action::None;
    }
}

InputRouter::Action InputRouter::key(const SDL_KeyboardEvent& e, engine::Scene& scene, engine::Input& input) {
    bool down = e.type == SDL_KEYDOWN;
    SDL_Keycode k = e.keysym.sym;
    // Tested before the focus check, so the overlay can be toggled while typing; repeats are
    // ignored so that holding the key does not flicker it.
    if (down && k == SDLK_F3) return e.repeat ? Action::None : Action::ToggleOverlay;
    auto gameKey = StickMapping::gameKey(k);
    if (!down) {
        // Releases always go through, so nothing stays held across a field taking the focus.
        StickMapping::setDirection(held_, k, false);
        // The Return that ended typing reaches the game as one whole stroke on its release (the chat
        // sends its line then), never as a press while the field still had the focus.
        if (gameKey == engine::Key::Return && returnEndedEdit_) input.pressKey(*gameKey);
        if (gameKey == engine::Key::Return) returnEndedEdit_ = false;
        if (gameKey) input.releaseKey(*gameKey);
        return Action::None;
    }
    if (TextEntry::focused(scene)) {
        // While typing, keys edit the text and never reach the game.
        if (k == SDLK_BACKSPACE)
            TextEntry::backspace(scene);
        else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE) && !e.repeat) {
            // Repeats were ruled out above, so a Return still held down from before the field took
            // the focus does not close it at once.
            TextEntry::finish(scene);
            // Escape leaves this false, so only a Return that ended the edit is replayed as a
            // stroke when it is released.
            returnEndedEdit_ = k != SDLK_ESCAPE;
        }
        return Action::None;
    }
    // The system's auto-repeat is dropped here, giving the game one press per stroke; backspace
    // above still repeats.
    if (e.repeat) return Action::None;
    // A screen keyboard takes Return as its enter key.
    if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && TypedKeys::enter(scene)) return Action::None;
    StickMapping::setDirection(held_, k, true);
    if (gameKey) input.pressKey(*gameKey);
    return Action::None;
}

void InputRouter::hover(const engine::Scene& scene) {
    engine::Vec2 out = toOutput(mouse_);
    hovered_ = render::Renderer::hitTest(scene, out.x, out.y, outputW_, outputH_);
}

void InputRouter::mouseDown(engine::Scene& scene, engine::Input& input) {
    mouseDown_ = true;
    // Stays set until afterFrame, so mouseUp can tell that no frame has ended since the press.
    downThisFrame_ = true;
    // A new press cancels a release still waiting from an earlier click, which would otherwise let
    // this one go at the end of the frame.
    releaseLater_ = false;
    engine::Vec2 canvas = canvasPointer();
    input.setPointer(canvas, true);
    engine::Vec2 out = toOutput(mouse_);
    std::string name = render::Renderer::hitTest(scene, out.x, out.y, outputW_, outputH_);
    auto* field = TextEntry::focused(scene);
    // A click anywhere but on the focused field ends the edit before the clicked control is
    // operated.
    if (field && (name.empty() || field->gameObject().name() != name)) TextEntry::finish(scene);
    if (!name.empty()) operate(scene, input, name, canvas);
}

// Acts on the first kind of control found, in the order tested, so an object with both a Toggle
// and a Button works as a toggle. A name the scene does not hold is ignored.
void InputRouter::operate(engine::Scene& scene, engine::Input& input, const std::string& name,
                          engine::Vec2 canvas) {
    engine::GameObject* o = scene.find(name);
    if (!o) return;
    if (o->getComponent<engine::InputField>()) {
        TextEntry::focus(scene, name);
        // Directions held when typing starts are forgotten, so the movement does not resume by
        // itself once the edit ends.
        held_ = {};
    } else if (auto* t = o->getComponent<engine::Toggle>()) {
        engine::controls::setToggle(scene, name, !t->isOn());
    } else if (auto* d = o->getComponent<engine::Dropdown>()) {
        // Each click picks the next option and wraps round: with three options, value 2 goes to 0.
        // An empty list is skipped, as the remainder would divide by zero.
        if (!d->options.empty())
            engine::controls::choose(scene, name, (d->value() + 1) % static_cast<int>(d->options.size()));
    } else if (auto* s = o->getComponent<engine::Slider>()) {
        for (const auto& item : render::ScreenLayout::collect(scene))
            if (item.object == o && item.rect.w > 0) {
                // The pointer's place along the track, clamped to its ends: a track at x 100 and
                // 200 wide, clicked at 150, gives 0.25, which on a range of 0 to 10 sets 2.5. The
                // width test above guards the division.
                float share = std::clamp((canvas.x - item.rect.x) / item.rect.w, 0.0f, 1.0f);
                engine::controls::setSlider(scene, name, s->minValue + share * (s->maxValue - s->minValue));
            }
    } else if (o->getComponent<engine::Button>()) {
        // Both ways the game may read a button: its click listeners, and the held state by name.
        pressedButton_ = name;
        input.pressButton(name);
        input.setTouched(name, true);
        engine::controls::press(scene, name);
    }
}

void InputRouter::mouseUp(engine::Input& input) {
    mouseDown_ = false;
    // Press and release between two frames: the pointer stays down for the coming frame and
    // afterFrame lifts it. If a frame has ended since the press, it is lifted right here.
    if (downThisFrame_)
        releaseLater_ = true;
    else
        input.setPointer(canvasPointer(), false);
    if (!pressedButton_.empty()) {
        input.releaseButton(pressedButton_);
        input.setTouched(pressedButton_, false);
        pressedButton_.clear();
    }
}

void InputRouter::afterFrame(engine::Input& input) {
    // Uses the pointer's latest position, which may have moved since the button was let go.
    if (releaseLater_) input.setPointer(canvasPointer(), false);
    releaseLater_ = downThisFrame_ = false;
}

void InputRouter::feedSticks(const engine::Scene& scene, engine::Input& input) const {
    bool typing = TextEntry::focused(scene) != nullptr;
    // A focused field holds the movement stick at rest, while aiming with the mouse goes on.
    input.setStick("left", typing ? engine::Vec2{} : StickMapping::leftStick(held_));
    // Aim is measured from the window's centre in window pixels, the same units as the size passed
    // with it: in a 1280x720 window a mouse at (740, 360) gives (100, 0). Once the pointer leaves
    // the window the stick returns to zero.
    engine::Vec2 offset{mouse_.x - static_cast<float>(windowW_) / 2,
                        mouse_.y - static_cast<float>(windowH_) / 2};
    input.setStick("right",
                   mouseInside_ ? StickMapping::rightStick(offset, windowW_, windowH_) : engine::Vec2{});
}

}  // namespace jelly::window
