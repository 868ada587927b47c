#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class RectTransform;
}  // namespace jelly::engine

namespace jelly::tasks {

// The crowbar mini-game's stuck part: held and wiggled until its prying clip has played `plays` times, then
// pulled free; let go, it falls out of the panel and the tablet comes.
class Crowbar : public engine::Component {
  public:
    // The part's control, the smoke over it and the lid it holds down, by name.
    static constexpr std::string_view partName = "Crowbar";
    static constexpr std::string_view smokeName = "Smoke";
    static constexpr std::string_view lidName = "Lid";
    // Plays of the prying clip before the part comes free, and the clip's length (seconds).
    static constexpr int plays = 4;
    static constexpr double clipLength = 0.45;
    // Once free and let go, the part falls at this gravity scale (canvas pixels per second squared per unit
    // of scale), and it is out of the panel at this local height.
    static constexpr float gravityScaleFalling = 3.0f;
    static constexpr float gravityUnit = 981.0f;
    static constexpr float outHeight = -500.0f;
    // How far the part rocks while the clip plays (canvas pixels and degrees).
    static constexpr float pryLift = 14.0f;
    static constexpr float pryTilt = 12.0f;
    // How far the lid has risen once every play is done (canvas pixels).
    static constexpr float lidRise = 24.0f;

    void start() override;
    void update() override;

    // Bound to the part's control: a press on the part starts holding it, unless it has already dropped.
    void startHolding();
    void completeTask();
    // Bound to the close control: removes the whole mini-game.
    void closeMiniGame();

    std::string tablet;
    engine::ObjectId close = 0;
    engine::ObjectId miniGameRoot = 0;
    std::string open, completed;
    engine::ObjectId smoke = 0;
    engine::ObjectId lid = 0;

    bool dragging = false;
    bool dropped = false;
    int times = 0;
    engine::Vec2 mousePos{};
    bool taskEnabled = true;

    // The prying clip: whether it plays and how far it has got (seconds).
    bool clipPlaying = false;
    double clipTime = 0;
    // The part's body: hanging still until woken, then falling under its gravity scale.
    struct Body {
        bool awake = false;
        float gravityScale = 0;
        float velocityY = 0;
    } rigidbody2D;

  private:
    engine::RectTransform* rect() const;
    // Where the pointer (or the first touch) is, when one is down.
    bool pointerAt(engine::Vec2& at) const;
    void showClip();
    engine::Vec2 rest_{}, lidRest_{};
    bool mouseSeen_ = false;
};

}  // namespace jelly::tasks
