#include "avatar/field_of_view.h"

#include <cmath>

#include "avatar/avatar_statics.h"
#include "avatar/vision_range.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::avatar {

namespace {
// Degrees to radians as the sweep has always converted them.
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

std::int32_t& FieldOfView::MyRole(engine::Client& client) {
    return avatarStatics(client).fovRole;
}

void FieldOfView::start() {
    MyRole(client()) = core::Roles::Innocent;
    mesh = ConeMesh{};
    origin = {0, 0, 0};
}

void FieldOfView::fixedUpdate() {
    frames = 0;
    // Only the picture reads the cone, so a client whose screen nobody draws (a bot's) leaves it be.
    if (!client().screenDrawn()) return;
    generateMesh(rayCount);
}

engine::Vec3 FieldOfView::vectorFromAngle(float angle) {
    float a = angle * kDegreesToRadians;
    return {std::cos(a), std::sin(a), 0};
}

float FieldOfView::visionDistance() {
    return VisionRange::distance(client(), MyRole(client()));
}

const std::vector<engine::Vec2>& FieldOfView::directions(int raySteps) {
    const float step = fov / static_cast<float>(rayCount);
    if (cachedRays_ != raySteps || cachedFov_ != fov || cachedStep_ != step || cachedStart_ != startAngle) {
        std::vector<engine::Vec2> dirs;
        dirs.reserve(static_cast<size_t>(raySteps) + 1);
        // The angle is stepped in float, ray after ray, so every ray points exactly where the sweep puts it.
        float angle = startAngle;
        for (int j = 0; j <= raySteps; ++j) {
            dirs.push_back(vectorFromAngle(angle).xy());
            angle -= step;
        }
        caster_.setDirections(dirs);
        cachedRays_ = raySteps;
        cachedFov_ = fov;
        cachedStep_ = step;
        cachedStart_ = startAngle;
    }
    return caster_.directions();
}

void FieldOfView::beginMesh(int raySteps, std::vector<engine::Vec3>& vertices, std::vector<int>& triangles) {
    vertices.assign(static_cast<size_t>(raySteps) + 3, engine::Vec3{});
    triangles.clear();
    triangles.reserve(static_cast<size_t>(raySteps) * 3);
    vertices[0] = origin;
    for (int j = 1; j <= raySteps; ++j) {
        triangles.push_back(0);
        triangles.push_back(j);
        triangles.push_back(j + 1);
    }
}

void FieldOfView::setVertex(std::vector<engine::Vec3>& vertices, int j, engine::Vec2 dir, float distance,
                            float hitAt) {
    // A hit lies on the wall plane (z 0); a free ray ends at the cone's own depth.
    if (hitAt >= 0)
        vertices[static_cast<size_t>(j) + 1] = {origin.x + dir.x * hitAt, origin.y + dir.y * hitAt, 0};
    else
        vertices[static_cast<size_t>(j) + 1] = {origin.x + dir.x * distance, origin.y + dir.y * distance,
                                                origin.z};
}

void FieldOfView::generateMesh(int raySteps) {
    if (raySteps < 0) return;
    const auto& dirs = directions(raySteps);
    const float d = visionDistance();
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles;
    beginMesh(raySteps, vertices, triangles);
    const auto& hits = caster_.cast(scene().physics().world(), origin.xy(), d, layerMask);
    for (int j = 0; j <= raySteps; ++j)
        setVertex(vertices, j, dirs[static_cast<size_t>(j)], d, hits[static_cast<size_t>(j)]);
    mesh.vertices = std::move(vertices);
    mesh.triangles = std::move(triangles);
}

void FieldOfView::generateMeshByRays(int raySteps) {
    if (raySteps < 0) return;
    const auto& dirs = directions(raySteps);
    const float d = visionDistance();
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles;
    beginMesh(raySteps, vertices, triangles);
    for (int j = 0; j <= raySteps; ++j) {
        const engine::Vec2 dir = dirs[static_cast<size_t>(j)];
        auto hit = scene().physics().raycast(origin.xy(), dir, d, layerMask);
        if (hit)
            vertices[static_cast<size_t>(j) + 1] = {hit->point.x, hit->point.y, 0};
        else
            setVertex(vertices, j, dir, d, -1);
    }
    mesh.vertices = std::move(vertices);
    mesh.triangles = std::move(triangles);
}

}  // namespace jelly::avatar
