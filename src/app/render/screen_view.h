#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/render/canvas_fit.h"
#include "app/render/painter.h"
#include "app/render/screen_layout.h"
#include "app/render/sprite_looks.h"
#include "app/render/text_painter.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"

namespace jelly::render {

// Where the window's pointer is: the control it hovers and the button it holds down, by object name (empty
// for none). Only the window knows this; the scene never does.
struct PointerState {
    std::string hovered;
    std::string pressed;
};

// Draws the screen objects: images, texts and the controls' own looks, clipped by scroll views.
class ScreenView {
  public:
    ScreenView(Painter& painter, TextPainter& text, const SpriteLooks& looks)
        : painter_(&painter), text_(&text), looks_(&looks) {}

    // Draws the items in the order given.
    void draw(const std::vector<ScreenItem>& items, const CanvasFit& fit);
    // The pointer that the buttons' hover and pressed looks follow.
    void setPointer(PointerState pointer) { pointer_ = std::move(pointer); }
    // A button's colour as drawn: lighter under the pointer, darker while held down.
    static Color buttonLook(Color base, bool hovered, bool pressed);

  private:
    void drawItem(const ScreenItem& item, const CanvasFit& fit);
    void drawToggle(const engine::Toggle& t, const engine::Rect& r, const CanvasFit& fit);
    void drawSlider(const engine::Slider& s, const engine::Rect& r);
    void drawField(std::string_view shown, bool placeholder, bool caret, const engine::Rect& r,
                   const CanvasFit& fit, Color background, const engine::Text* style);
    void setClip(const std::optional<engine::Rect>& clip, const CanvasFit& fit);
    // Centres the painter on a rectangle, turned by an angle in degrees (counter-clockwise).
    void placeOn(const engine::Rect& r, const CanvasFit& fit, float degrees = 0);

    Painter* painter_;
    TextPainter* text_;
    const SpriteLooks* looks_;
    PointerState pointer_;
};

}  // namespace jelly::render
