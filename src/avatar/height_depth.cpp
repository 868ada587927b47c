#include "avatar/height_depth.h"

#include "avatar/depth_rule.h"

namespace jelly::avatar {

void HeightDepth::onEnable() {
    apply();
}

void HeightDepth::update() {
    if (updatable) apply();
}

void HeightDepth::apply() {
    auto p = gameObject().position();
    float z = depthFor(p.y);
    if (p.z != z) gameObject().setPosition(engine::Vec3{p.x, p.y, z});
}

}  // namespace jelly::avatar
