#pragma once

#include <cstdint>
#include <vector>

#include "avatar/cone_caster.h"
#include "avatar/cone_mesh.h"
#include "core/layers.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics_world.h"

namespace jelly::avatar {

// The vision cone: a fan of rays around `origin`, clipped by the walls, rebuilt at every physics step. Its
// object stays at x = 0, y = 0 (the vertices are world coordinates); only its depth moves.
class FieldOfView : public engine::Component {
  public:
    void start() override;
    void fixedUpdate() override;

    // Rebuilds the mesh with raySteps ray steps.
    void generateMesh(int raySteps);
    // The same mesh with every ray cast through the physics world on its own: the plain form the fast one
    // is checked against.
    void generateMeshByRays(int raySteps);
    // (cos a, sin a, 0) for an angle in degrees.
    static engine::Vec3 vectorFromAngle(float angle);
    void SetOrigin(engine::Vec3 newOrigin) { origin = newOrigin; }
    // The distance the cone reaches: the base vision distance times the role factor of `MyRole`.
    float visionDistance();
    // `FieldOfView.MyRole`, kept per client.
    static std::int32_t& MyRole(engine::Client& client);

    float fov = 360;
    int rayCount = 360;
    float startAngle = 0;
    float viewDistance = 8;  // kept with the cone's settings; the cone itself does not read it
    engine::LayerMask layerMask = 1u << core::Layers::Map;
    ConeMesh mesh;
    engine::Vec3 origin{};
    int frames = 0;

  private:
    // The ray directions, computed the way the sweep steps through its angles, and kept while the settings
    // stay.
    const std::vector<engine::Vec2>& directions(int raySteps);
    void beginMesh(int raySteps, std::vector<engine::Vec3>& vertices, std::vector<int>& triangles);
    void setVertex(std::vector<engine::Vec3>& vertices, int j, engine::Vec2 dir, float distance, float hitAt);

    ConeCaster caster_;
    int cachedRays_ = -1;
    float cachedFov_ = 0, cachedStep_ = 0, cachedStart_ = 0;
};

}  // namespace jelly::avatar
