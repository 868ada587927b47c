/*
 * Draws the screen objects' images, controls and text through the painter and SDL. draw walks the
 * items in the given order, and drawItem sets the clip, transform and greyed flag for one object,
 * then paints its image or button face, its controls and last its text. Clip and transform are
 * shared state that stays as last set, so a step that changes one for its own use puts it back
 * before the next step draws.
 */
#include "app/render/screen_view.h"

#include <algorithm>
#include <cmath>

#include "app/render/group_tint.h"
#include "platform/engine/button.h"
#include "platform/engine/dropdown.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/theme.h"
#include "platform/engine/toggle.h"

namespace jelly::render {

using engine::Rect;

namespace {
// Controls that carry no image of their own take the theme's colours.
constexpr Color kAccent = engine::Theme::secondary;
constexpr Color kFieldBack = engine::Theme::fieldBack;
constexpr Color kBorder = engine::Theme::border;
constexpr Color kInkDark = engine::Theme::darkInk;
constexpr Color kInkLight = engine::Theme::ink;
constexpr Color kTrack = engine::Theme::track;
// Corners of panels and buttons, in canvas pixels.
constexpr float kCorner = 12;
constexpr float kFieldPadding = 12;

float luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

TextBox::Align alignOf(engine::Text::Align a) {
    switch (a) {
        case engine::Text::Align::Left:
            return TextBox::Align::Left;
        case engine::Text::Align::Right:
            return TextBox::Align::Right;
        default:
            return TextBox::Align::Center;
    }
}

Color greyedText(Color c) {
    // TextPainter draws straight to SDL and never sees the painter's greyed flag, so text is
    // greyed through its colour: opaque red (1, 0, 0) becomes a 0.3 grey at alpha 0.55.
    float l = luminance(c);
    return {l, l, l, c.a * 0.55f};
}
}  // namespace

Color ScreenView::buttonLook(Color base, bool hovered, bool pressed) {
    if (pressed) return shade(base, 0.72f);
    if (!hovered) return base;
    // Towards white by a fifth, so dark and light buttons alike show the pointer.
    constexpr float k = 0.2f;
    // Each colour channel goes a fifth of its way to 1: 0.5 becomes 0.6, 0 becomes 0.2 and 1
    // stays.
    return {base.r + (1 - base.r) * k, base.g + (1 - base.g) * k, base.b + (1 - base.b) * k, base.a};
}

void ScreenView::draw(const std::vector<ScreenItem>& items, const CanvasFit& fit) {
    for (const auto& item : items) drawItem(item, fit);
    SDL_RenderSetClipRect(&painter_->sdl(), nullptr);
    painter_->setGreyed(false);
}

void ScreenView::setClip(const std::optional<Rect>& clip, const CanvasFit& fit) {
    if (!clip) {
        SDL_RenderSetClipRect(&painter_->sdl(), nullptr);
        return;
    }
    SDL_FRect f = fit.toPixels(*clip);
    SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
               static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
    // An empty clip would mean "no clip" to SDL, so keep one pixel that lies outside the view.
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(&painter_->sdl(), &r);
}

// Maps canvas units with y up to pixels with y down. At scale 2 and 0 degrees, u is (2, 0) and v
// is (0, -2); at 90 degrees u becomes (0, -2), so the object's right side points up the screen.
void ScreenView::placeOn(const Rect& r, const CanvasFit& fit, float degrees) {
    Affine t;
    t.origin = fit.toPixels(r.center());
    const float theta = degrees * engine::kDegToRad;
    const float c = std::cos(theta) * fit.scale, s = std::sin(theta) * fit.scale;
    t.u = {c, -s};
    t.v = {-s, -c};
    painter_->setTransform(t);
}

void ScreenView::drawItem(const ScreenItem& item, const CanvasFit& fit) {
    const engine::GameObject& o = *item.object;
    const Rect& r = item.rect;
    if (r.w <= 0 || r.h <= 0) return;
    setClip(item.clip, fit);
    placeOn(r, fit);
    // usable gives nothing for an object without a control, so plain images and labels are not
    // greyed.
    bool greyed = !ScreenLayout::usable(o).value_or(true);
    painter_->setGreyed(greyed);
    Vec2 half{r.w / 2, r.h / 2};

    auto* button = o.getComponent<engine::Button>();
    if (button && !button->enabled()) button = nullptr;
    // Only a button that would take a press shows the pointer.
    const bool live = button && button->interactable && !greyed && !o.name().empty();
    // An empty name in PointerState means no control, so live leaves out unnamed objects; they
    // would otherwise look hovered and pressed while the pointer is on nothing.
    const bool hovered = live && o.name() == pointer_.hovered;
    const bool pressed = live && o.name() == pointer_.pressed;

    auto* image = o.getComponent<engine::Image>();
    if (image && !image->enabled()) image = nullptr;
    if (image) {
        // A turned image (a piece a mini-game rotates) turns with its object; its text stays upright.
        const float turn = o.rotationZ();
        if (turn != 0) placeOn(r, fit, turn);
        float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (fill < 1) {
            // The fill runs from the left: 200 units at 0.25 show the first 50. The sprite keeps
            // its full size and is cut by the clip, and the intersection keeps it inside its
            // scroll view.
            Rect part{r.x, r.y, r.w * fill, r.h};
            setClip(ScreenLayout::intersect(item.clip, part), fit);
        }
        if (fill > 0)
            looks_->draw(*painter_, image->sprite.empty() ? "panel" : image->sprite,
                         buttonLook(GroupTint::imageColour(o, GroupTint::colourFor(o, image->color)), hovered,
                                    pressed),
                         half, kCorner);
        if (fill < 1) setClip(item.clip, fit);
        if (turn != 0) placeOn(r, fit);
    }
    // The colour that drawField and the dropdown's arrow test to choose dark or light ink.
    Color background = image ? image->color : kFieldBack;

    if (button && !image) {
        const Color face = buttonLook(kAccent, hovered, pressed);
        // The darker shape shows as a 4-unit edge below the face. Pressing lowers the face's top
        // and bottom by 3 units each, so it slides down without changing height.
        painter_->roundedRect({-half.x, -half.y}, {half.x, half.y}, kCorner, shade(face, 0.7f));
        // Held down, the face sinks onto its edge.
        painter_->roundedRect({-half.x, -half.y + (pressed ? 1.0f : 4.0f)},
                              {half.x, half.y - (pressed ? 3.0f : 0.0f)}, kCorner, face);
    }
    auto* text = o.getComponent<engine::Text>();
    if (text && !text->enabled()) text = nullptr;

    if (auto* t = o.getComponent<engine::Toggle>(); t && t->enabled()) drawToggle(*t, r, fit);
    if (auto* s = o.getComponent<engine::Slider>(); s && s->enabled()) drawSlider(*s, r);
    if (auto* f = o.getComponent<engine::InputField>(); f && f->enabled()) {
        if (!image) painter_->roundedRect({-half.x, -half.y}, {half.x, half.y}, kCorner * 0.7f, kBorder);
        if (!image)
            painter_->roundedRect({-half.x + 2, -half.y + 2}, {half.x - 2, half.y - 2}, kCorner * 0.6f,
                                  kFieldBack);
        bool empty = f->text().empty();
        drawField(empty ? f->placeholder : f->text(), empty, f->focused, r, fit, background, text);
        text = nullptr;  // the field shows its own text in the Text's style
    }
    if (auto* d = o.getComponent<engine::Dropdown>(); d && d->enabled()) {
        if (!image) painter_->roundedRect({-half.x, -half.y}, {half.x, half.y}, kCorner * 0.7f, kFieldBack);
        // With three options, values 0 to 2 index the list; another value shows empty text instead
        // of reading outside it.
        std::string_view shown = d->value() >= 0 && d->value() < static_cast<int>(d->options.size())
                                     ? std::string_view(d->options[static_cast<size_t>(d->value())])
                                     : std::string_view{};
        // The strip left free on the right holds the arrow. On a 200 by 40 control it is 32 wide,
        // and the arrow spans 13 to 27 units from the right edge.
        Rect inner{r.x, r.y, r.w - r.h * 0.8f, r.h};
        drawField(shown, false, false, inner, fit, background, text);
        placeOn(r, fit);
        float a = std::min(half.y * 0.35f, 10.0f);
        Vec2 arrow[3] = {
            {half.x - half.y - a, a * 0.5f}, {half.x - half.y + a, a * 0.5f}, {half.x - half.y, -a * 0.6f}};
        painter_->polygon(arrow, luminance(background) > 0.5f ? kInkDark : kInkLight);
        text = nullptr;
    }
    if (text && !text->text.empty()) {
        TextBox box;
        // TextPainter works in output pixels and ignores the painter's transform, so both the
        // rectangle and the font size are scaled here.
        box.rect = fit.toPixels(r);
        box.pixels = text->fontSize * fit.scale;
        box.color = greyed ? greyedText(text->color) : text->color;
        box.align = alignOf(text->align);
        box.bold = text->bold;
        text_->draw(text->text, box);
    }
    painter_->setGreyed(false);
}

void ScreenView::drawToggle(const engine::Toggle& t, const Rect& r, const CanvasFit& fit) {
    float side = std::min(r.h, 40.0f) * 0.8f;
    // The box has the same margin left, above and below: a height of 50 gives a side of 32 and
    // margins of 9.
    Rect box{r.x + (r.h - side) / 2, r.y + (r.h - side) / 2, side, side};
    placeOn(box, fit);
    float h = side / 2;
    painter_->roundedRect({-h, -h}, {h, h}, side * 0.25f, t.isOn() ? shade(kAccent, 0.75f) : kBorder);
    painter_->roundedRect({-h + 2, -h + 2}, {h - 2, h - 2}, side * 0.2f, t.isOn() ? kAccent : kFieldBack);
    if (t.isOn()) {
        painter_->line({-h * 0.5f, 0}, {-h * 0.1f, -h * 0.45f}, side * 0.12f, kInkLight);
        painter_->line({-h * 0.15f, -h * 0.45f}, {h * 0.55f, h * 0.45f}, side * 0.12f, kInkLight);
    }
    placeOn(r, fit);
}

void ScreenView::drawSlider(const engine::Slider& s, const Rect& r) {
    float span = s.maxValue - s.minValue;
    // Equal limits would divide by zero, so the knob then rests at the left end.
    float f = span != 0 ? std::clamp((s.value() - s.minValue) / span, 0.0f, 1.0f) : 0;
    float hw = r.w / 2, th = std::max(3.0f, r.h * 0.14f), knob = std::max(6.0f, r.h * 0.34f);
    // The track stops one knob radius short of both edges, so the knob stays inside the rectangle
    // at either limit.
    float left = -hw + knob, right = hw - knob;
    float x = left + (right - left) * f;
    painter_->roundedRect({left, -th}, {right, th}, th, kTrack);
    painter_->roundedRect({left, -th}, {std::max(x, left + 2 * th), th}, th, kAccent);
    painter_->circle({x, -knob * 0.12f}, knob, engine::Theme::shadow);
    painter_->circle({x, 0}, knob, kInkLight);
    painter_->circle({x, 0}, knob * 0.45f, kAccent);
}

void ScreenView::drawField(std::string_view shown, bool placeholder, bool caret, const Rect& r,
                           const CanvasFit& fit, Color background, const engine::Text* style) {
    Rect inner{r.x + kFieldPadding, r.y, std::max(0.0f, r.w - 2 * kFieldPadding), r.h};
    TextBox box;
    box.rect = fit.toPixels(inner);
    // Without a Text to copy the style from, the size follows the height up to 28: a field 40 high
    // gets 20, one 80 high gets 28.
    box.pixels = (style ? style->fontSize : std::min(r.h * 0.5f, 28.0f)) * fit.scale;
    box.color = style ? style->color : (luminance(background) > 0.5f ? kInkDark : kInkLight);
    if (placeholder) box.color = withAlpha(box.color, box.color.a * 0.5f);
    box.align = style ? alignOf(style->align) : TextBox::Align::Left;
    box.bold = style && style->bold;
    box.wrap = false;
    float width = shown.empty() ? 0 : text_->draw(shown, box);
    if (!caret) return;
    // A placeholder is not typed text, so the caret stands where typing would begin.
    if (placeholder) width = 0;
    float x = box.rect.x + width + 2;
    // Centred text ends at half the box width plus half its own: 60 in a box of 200 ends at 130,
    // and the caret goes to 132.
    if (box.align == TextBox::Align::Center) x = box.rect.x + (box.rect.w + width) / 2 + 2;
    if (box.align == TextBox::Align::Right) x = box.rect.x + box.rect.w + 2;
    Affine t;
    // The caret is placed in output pixels, so the object's transform is swapped for the default
    // one. The y values below are negated because the painter's y points up.
    painter_->setTransform(t);
    float cy = box.rect.y + box.rect.h / 2, ch = box.pixels * 0.6f;
    painter_->rect({x, -(cy - ch)}, {x + std::max(1.5f, fit.scale * 2), -(cy + ch)}, withAlpha(box.color, 1));
    placeOn(r, fit);
}

}  // namespace jelly::render
