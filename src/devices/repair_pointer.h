#pragma once

#include <array>

#include "core/sabotage_kind.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::devices {

// Where the repair pointer sits on the screen for a target: an arrow at the clamped edge point turned
// towards the target when the target is near or past the border, else a cross on it.
struct PointerPlacement {
    bool arrow = false;
    engine::Vec2 at;
    float angle = 0;  // degrees, 0 to 360, counter-clockwise from +x
};

// The repair pointer: a warning text and a pointer that leads every player to the repair spot of the current
// sabotage; for a sabotage with an alarm it also counts the alarm down and, on the host, loses the round when
// the time runs out.
class RepairPointer : public engine::Component {
  public:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Shows the sabotage's warning and the pointer at a world point; its alarm, if it has one, starts from
    // its full time.
    void show(engine::Vec3 target, core::SabotageKind kind);
    void hide();
    bool shown() const { return shown_; }

    // The placement for a target's screen point p on a screen of the given size (canvas pixels), seen from
    // a camera at cameraAt.
    static PointerPlacement place(engine::Vec2 p, engine::Vec2 screen, engine::Vec2 cameraAt,
                                  engine::Vec2 target);

    // Scene values: the parts, found by name at start when not set.
    engine::ObjectId warningPanel = 0, arrow = 0, crossSprite = 0, targetItem = 0, pointer = 0;
    // Each sabotage's warning text, by kind.
    std::array<engine::ObjectId, core::kSabotageKinds> warnings{};
    engine::Vec3 targetPosition{};

  private:
    engine::Routine alarm(core::SabotageKind kind);
    void refreshTexts();
    engine::GameObject* part(engine::ObjectId id) const;
    bool shown_ = false;
};

}  // namespace jelly::devices
