#pragma once

#include <SDL.h>

#include <string>

#include "app/render/screen_view.h"
#include "app/window/stick_mapping.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"

namespace jelly::window {

// Turns the window's SDL events into the game's input: keys and sticks, clicks on screen controls, typing
// into the focused text field. Kept apart from the window so every mapping can be tried with made-up events.
class InputRouter {
  public:
    // What the window itself must do after an event.
    enum class Action { None, Quit, ToggleOverlay };

    // The window's size in the pixels mouse events use.
    void setWindowSize(int width, int height);
    // The drawing output's size (larger than the window on high-density screens).
    void setOutputSize(int width, int height);

    // Handles one event: feeds the input, operates controls and fields of the scene.
    Action handle(const SDL_Event& event, engine::Scene& scene, engine::Input& input);
    // Sets the movement stick "left" and the aiming stick "right" for the coming frame.
    void feedSticks(const engine::Scene& scene, engine::Input& input) const;
    // Called after each game frame: a click pressed and let go between two frames is let go only now,
    // so the game sees the pointer go down at all.
    void afterFrame(engine::Input& input);

    const HeldDirections& held() const { return held_; }
    // The control under the pointer and the button held down, for the renderer's hover and pressed looks.
    render::PointerState pointer() const { return {mouseInside_ ? hovered_ : std::string(), pressedButton_}; }

  private:
    Action key(const SDL_KeyboardEvent& e, engine::Scene& scene, engine::Input& input);
    void mouseDown(engine::Scene& scene, engine::Input& input);
    void mouseUp(engine::Input& input);
    // Finds the control under the pointer again.
    void hover(const engine::Scene& scene);
    void operate(engine::Scene& scene, engine::Input& input, const std::string& name, engine::Vec2 canvas);
    // A window pixel to the drawing output's pixels.
    engine::Vec2 toOutput(engine::Vec2 windowPixel) const;
    engine::Vec2 canvasPointer() const;

    HeldDirections held_;
    int windowW_ = 1280, windowH_ = 720;
    int outputW_ = 1280, outputH_ = 720;
    engine::Vec2 mouse_{};
    bool mouseInside_ = false;
    bool mouseDown_ = false;
    bool downThisFrame_ = false;
    bool releaseLater_ = false;
    std::string pressedButton_;
    std::string hovered_;
    bool returnEndedEdit_ = false;
};

}  // namespace jelly::window
