#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::devices {

// The detective's scanning range: a box that moves with the local avatar and, while the scanner list is
// open, lists the living remote avatars that enter it and drops those that leave. On any other avatar it
// switches itself off, or it would list the players near somebody else.
//
// The box reports its own enter and leave: it is no collider of the physics world but a check, each step, of
// which remote avatars stand inside it.
class ScannerRange : public engine::Component {
  public:
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The list was open in the previous frame.
    bool listWasOpen = false;
    // The box's size; whether it is switched on (off for a moment as the list opens).
    engine::Vec2 size{};
    bool areaEnabled = true;

    // Switches the box on again.
    void enableArea();
    // A scanner list is open on this client.
    static bool isListOpen(const engine::Scene& scene);

  private:
    void entered(engine::GameObject& other, std::int32_t viewId);
    void left(engine::GameObject* other, std::int32_t viewId);
    bool overlaps(const engine::GameObject& other) const;

    // The avatars inside the box (object id and avatar id), in the order they entered.
    struct Inside {
        engine::ObjectId object;
        std::int32_t viewId;
    };
    std::vector<Inside> inside_;
};

}  // namespace jelly::devices
