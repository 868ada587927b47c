#include "avatar/cone_caster.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace jelly::avatar {

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265358979323846f;
// Rays this close outside an edge's wedge are still tested exactly, so rounding in the angles loses no hit.
constexpr float kWedgeMargin = 1e-4f;
// Lets a ray through an edge's very end count, as the physics world's own test does at a corner.
constexpr float kEdgeEndTolerance = 1e-6f;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

void ConeCaster::setDirections(const std::vector<Vec2>& directions) {
    directions_ = directions;
    angles_.resize(directions_.size());
    byAngle_.resize(directions_.size());
    std::iota(byAngle_.begin(), byAngle_.end(), 0);
    std::vector<float> raw(directions_.size());
    for (size_t i = 0; i < directions_.size(); ++i) raw[i] = std::atan2(directions_[i].y, directions_[i].x);
    std::stable_sort(byAngle_.begin(), byAngle_.end(),
                     [&](int a, int b) { return raw[static_cast<size_t>(a)] < raw[static_cast<size_t>(b)]; });
    for (size_t i = 0; i < byAngle_.size(); ++i) angles_[i] = raw[static_cast<size_t>(byAngle_[i])];
}

const std::vector<float>& ConeCaster::cast(b2World& world, Vec2 origin, float distance,
                                           engine::LayerMask mask) {
    best_.assign(directions_.size(), -1.0f);
    if (distance <= 0 || directions_.empty()) return best_;

    struct Gather : b2QueryCallback {
        std::vector<b2Fixture*>* out;
        engine::LayerMask mask;
        bool ReportFixture(b2Fixture* f) override {
            if (!f->IsSensor() && (f->GetFilterData().categoryBits & mask) != 0) out->push_back(f);
            return true;
        }
    } gather;
    nearby_.clear();
    gather.out = &nearby_;
    gather.mask = mask;
    b2AABB box;
    box.lowerBound.Set(origin.x - distance, origin.y - distance);
    box.upperBound.Set(origin.x + distance, origin.y + distance);
    world.QueryAABB(&gather, box);

    for (b2Fixture* f : nearby_) {
        if (f->GetType() == b2Shape::e_polygon)
            castPolygon(*f, *static_cast<const b2PolygonShape*>(f->GetShape()), origin, distance);
        else
            castOther(*f, origin, distance);
    }
    return best_;
}

void ConeCaster::testEdge(Vec2 a, Vec2 e, size_t ray, float distance) {
    const Vec2 d = directions_[ray];
    const float denom = cross(d, e);
    if (denom == 0) return;
    const float t = cross(a, e) / denom;
    const float u = cross(a, d) / denom;
    if (t < 0 || t > distance || u < -kEdgeEndTolerance || u > 1 + kEdgeEndTolerance) return;
    float& b = best_[ray];
    if (b < 0 || t < b) b = t;
}

void ConeCaster::castPolygon(const b2Fixture& fixture, const b2PolygonShape& shape, Vec2 origin,
                             float distance) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const int n = shape.m_count;
    Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) {
        b2Vec2 w = b2Mul(xf, shape.m_vertices[i]);
        v[i] = {w.x - origin.x, w.y - origin.y};  // relative to the apex
    }
    for (int i = 0; i < n; ++i) {
        const Vec2 a = v[i];
        const Vec2 b = v[(i + 1) % n];
        const Vec2 e = b - a;
        // The polygon winds counter-clockwise: only an edge with the apex on its outer side can be where a
        // ray enters. An apex inside the polygon sees none of its edges, as a ray cast from inside hits
        // nothing.
        if (cross(e, Vec2{0, 0} - a) >= 0) continue;
        float from = std::atan2(a.y, a.x);
        float span = std::atan2(cross(a, b), dot(a, b));  // signed, |span| < pi for an edge facing the apex
        if (span < 0) {
            from += span;
            span = -span;
        }
        float lo = from - kWedgeMargin;
        float hi = from + span + kWedgeMargin;
        // Walk the rays inside [lo, hi], which may wrap past pi once.
        auto visit = [&](float l, float h) {
            auto it = std::lower_bound(angles_.begin(), angles_.end(), l);
            for (; it != angles_.end() && *it <= h; ++it)
                testEdge(a, e, static_cast<size_t>(byAngle_[static_cast<size_t>(it - angles_.begin())]),
                         distance);
        };
        if (lo < -kPi) {
            visit(lo + 2 * kPi, kPi);
            lo = -kPi;
        }
        if (hi > kPi) {
            visit(-kPi, hi - 2 * kPi);
            hi = kPi;
        }
        visit(lo, hi);
    }
}

void ConeCaster::castOther(b2Fixture& fixture, Vec2 origin, float distance) {
    // Shapes other than polygons are rare (none are built today); each ray is tested on its own.
    for (size_t r = 0; r < directions_.size(); ++r) {
        b2RayCastInput in;
        in.p1.Set(origin.x, origin.y);
        in.p2.Set(origin.x + directions_[r].x * distance, origin.y + directions_[r].y * distance);
        in.maxFraction = 1;
        for (int c = 0; c < fixture.GetShape()->GetChildCount(); ++c) {
            b2RayCastOutput out;
            if (!fixture.RayCast(&out, in, c)) continue;
            float t = out.fraction * distance;
            float& b = best_[r];
            if (b < 0 || t < b) b = t;
        }
    }
}

}  // namespace jelly::avatar
