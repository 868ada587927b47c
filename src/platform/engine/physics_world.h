#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace jelly::engine {

class Collider;
class GameObject;
class Rigidbody;

// The closest hit of a ray cast.
struct RaycastHit {
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    Collider* collider = nullptr;
};

// Layer masks: bit n stands for layer n.
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// One Box2D world for a scene: gravity zero, layers as collision categories, triggers as sensors.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return world_; }
    // Casts a ray from origin along direction (any length) up to distance; the closest non-trigger hit
    // on a layer in the mask.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    // True when raycast() would hit anything; the cast stops at the first hit, for callers that need no
    // closest point.
    bool blocked(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    // Every collider whose box overlaps the point, in creation order.
    std::vector<Collider*> overlapPoint(Vec2 point, LayerMask mask) const;

    // Steps the world by one physics step and reports trigger contacts to the colliders' objects.
    void step(float seconds);

    // Rigidbodies with a body, in the order their bodies were made.
    void addBody(Rigidbody* r) { bodies_.push_back(r); }
    void removeBody(Rigidbody* r);
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // Registration by colliders.
    // Registers a collider and returns its creation serial.
    uint64_t add(Collider* c);
    void remove(Collider* c);
    // Colliders with a body of their own whose object or a parent changed since the last step.
    void colliderMoved(Collider* c) { moved_.push_back(c); }
    void forgetMoved(Collider* c);
    // Brings the bodies of the moved colliders to their objects, in the order the colliders were registered.
    void syncMovedColliders();

  private:
    class ContactQueue;
    struct Contact {
        Collider* a;
        Collider* b;
        bool begin;
    };
    void dispatch(std::vector<Contact>& contacts);

    b2World world_;
    std::unique_ptr<ContactQueue> listener_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> moved_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> pending_;
    uint64_t nextSerial_ = 1;
};

}  // namespace jelly::engine
