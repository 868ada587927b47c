#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace jelly::tasks {

class FuseBoxRepair;

// One bad fuse: held and wiggled it pries loose (its clip plays only while the pointer moves), then it
// follows the pointer; let go, it falls out of the panel and counts as pulled out.
class BrokenFuse : public engine::Component {
  public:
    explicit BrokenFuse(FuseBoxRepair& root) : fuseBox(&root) {}

    void start() override;
    void update() override;

    // Where the prying stands, for the screen and the tests.
    int times = 0;
    bool dragging = false;
    bool dropped = false;
    bool animPlaying = false;
    double animTime = 0;
    bool taskEnabled = true;
    bool takeFuseSoundPlayed = false;
    std::string takeFuse, open;
    FuseBoxRepair* fuseBox;

  private:
    void follow(engine::Vec2 pointer);
    bool pointerOnPart(engine::Vec2 pointer) const;
    engine::Vec2 mousePos{};
    float fallSpeed = 0;
};

}  // namespace jelly::tasks
