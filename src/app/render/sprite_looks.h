#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/render/painter.h"

namespace jelly::render {

// What a look is asked to draw: the painter's transform is already centred on the object (look units, y up).
struct LookArgs {
    std::string_view variant;  // the part after ':' in "hat:3"; empty when none
    Color color;
    Vec2 half;     // half the size, in look units
    float corner;  // a comfortable corner radius in look units for this view
};

// Sprite name -> code that draws it. "name:variant" finds the look "name" and passes the variant.
class SpriteLooks {
  public:
    using Look = std::function<void(Painter&, const LookArgs&)>;

    // A registry holding every look the game ships with.
    static SpriteLooks withDefaults();

    // Adds or replaces the look for a name (without the variant part).
    void add(std::string name, Look look);
    bool has(std::string_view name) const;
    // Draws a sprite by its full name; unknown names get a tinted rounded rectangle.
    void draw(Painter& painter, std::string_view sprite, Color color, Vec2 half, float corner) const;

  private:
    std::map<std::string, Look, std::less<>> looks_;
};

// The default looks, grouped by what they show.
void addShapeLooks(SpriteLooks& looks);
void addMapLooks(SpriteLooks& looks);
void addCharacterLooks(SpriteLooks& looks);
void addEffectLooks(SpriteLooks& looks);
void addHackingLooks(SpriteLooks& looks);
// Every mini-game's pictures, as the mini-game table lists them.
void addMiniGameLooks(SpriteLooks& looks);
void addDeviceLooks(SpriteLooks& looks);
// The meetings: vote tokens, seat badges, the alert's band and the emergency button.
void addMeetingLooks(SpriteLooks& looks);

}  // namespace jelly::render
