#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics_world.h"

namespace jelly::avatar {

// Casts a whole fan of rays against the walls at once. The walls near the apex are gathered with one area
// query, and each wall edge facing the apex is tested only against the rays whose directions fall inside
// the wedge it spans, so the cost grows with the walls in range, not with rays times the world's walls.
// Gives the same closest hits as casting every ray through the physics world one by one.
class ConeCaster {
  public:
    // Sets the ray directions (unit vectors); they are kept until set again.
    void setDirections(const std::vector<engine::Vec2>& directions);
    const std::vector<engine::Vec2>& directions() const { return directions_; }

    // For every ray, the distance to the closest hit on a solid fixture of a masked layer within `distance`;
    // a negative value where nothing is hit. The result stays valid until the next cast.
    const std::vector<float>& cast(b2World& world, engine::Vec2 origin, float distance,
                                   engine::LayerMask mask);

  private:
    void castPolygon(const b2Fixture& fixture, const b2PolygonShape& shape, engine::Vec2 origin,
                     float distance);
    void castOther(b2Fixture& fixture, engine::Vec2 origin, float distance);
    void testEdge(engine::Vec2 a, engine::Vec2 e, size_t ray, float distance);

    std::vector<engine::Vec2> directions_;
    // Ray indices in increasing direction angle, and those angles (radians, -pi..pi).
    std::vector<int> byAngle_;
    std::vector<float> angles_;
    std::vector<float> best_;
    std::vector<b2Fixture*> nearby_;
};

}  // namespace jelly::avatar
