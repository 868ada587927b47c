#pragma once

#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/screen_layer.h"
#include "platform/engine/theme.h"

namespace jelly::engine {

class Button;
class InputField;
class Scene;
class Slider;
class Text;
class Toggle;

// Where a screen object sits on its parent's rectangle, in canvas pixels of the 1280x720 reference, y up.
struct Place {
    Vec2 anchor{0.5f, 0.5f};  // the point of the parent it hangs from, 0..1 each way
    Vec2 offset{};            // from that point to the object's centre
    Vec2 size{100, 100};
};

// A place offset from the parent's centre.
constexpr Place at(Vec2 offset, Vec2 size) {
    return {{0.5f, 0.5f}, offset, size};
}
// A place offset from another point of the parent (a corner, an edge).
constexpr Place anchored(Vec2 anchor, Vec2 offset, Vec2 size) {
    return {anchor, offset, size};
}

// The one builder of the game's screens: every object it makes has a rectangle placed by anchor, offset and
// size, sits on the UI layer, and takes its look from the Theme unless told otherwise.
class ScreenBuilder {
  public:
    // The layer of screen objects (the game's "UI").
    static constexpr int kUiLayer = 5;

    explicit ScreenBuilder(Scene& scene) : scene_(scene) {}
    Scene& scene() const { return scene_; }

    // An empty object at a place: the parent of other screen objects.
    GameObject& node(GameObject* parent, std::string_view name, Place place) const;
    // A screen root stretched over its whole parent, drawn at its layer, with nothing drawn of its own.
    GameObject& screen(GameObject* parent, std::string_view name, ScreenLayer layer) const;
    // A screen root stretched over its whole parent, drawn at its layer, filled with a colour.
    GameObject& cover(GameObject* parent, std::string_view name, Color color, ScreenLayer layer) const;
    // A part stretched over its whole parent, filled with a colour (bars and their layers).
    GameObject& stretched(GameObject& parent, std::string_view name, Color color) const;
    // A picture: a named sprite tinted with a colour.
    GameObject& image(GameObject* parent, std::string_view name, Place place, std::string_view sprite,
                      Color color) const;
    // A plain coloured rectangle with rounded corners.
    GameObject& panel(GameObject* parent, std::string_view name, Place place, Color color) const;
    // A text in the regular font.
    Text& text(GameObject* parent, std::string_view name, Place place, std::string text, float fontSize,
               Color color = Theme::ink) const;
    // A text in the bold font.
    Text& boldText(GameObject* parent, std::string_view name, Place place, std::string text, float fontSize,
                   Color color = Theme::ink) const;
    // A button: a coloured rectangle with a bold caption on the same object.
    Button& button(GameObject* parent, std::string_view name, Place place, std::string caption,
                   float captionSize, Color color, Color ink = Theme::ink) const;
    // A button drawn as a sprite, with no caption of its own (its label is a child).
    Button& imageButton(GameObject* parent, std::string_view name, Place place, std::string_view sprite,
                        Color color) const;
    // An on/off control.
    Toggle& toggle(GameObject* parent, std::string_view name, Place place, bool on) const;
    // A slider between two values.
    Slider& slider(GameObject* parent, std::string_view name, Place place, float minValue, float maxValue,
                   float value) const;
    // A text field showing a placeholder until something is typed, typed text in the field's ink.
    InputField& input(GameObject* parent, std::string_view name, Place place, std::string placeholder,
                      float fontSize, Color ink = Theme::fieldInk) const;

    // The object of an id that a screen function has just handed back.
    static GameObject& objectOf(Scene& scene, ObjectId id);

  private:
    Scene& scene_;
};

// A template (a function that builds an object tree and hands over its top) from a screen function, which
// hands back a struct of its object ids with the top as "root".
template <typename Build>
auto screenTemplate(Build build) {
    return [build](Scene& scene, GameObject* parent) -> GameObject& {
        return ScreenBuilder::objectOf(scene, build(scene, parent).root);
    };
}

}  // namespace jelly::engine
