#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace jelly::engine {

class Rigidbody;

// A box collider; a trigger box reports enter and leave instead of blocking.
class Collider : public Component {
  public:
    Collider(Vec2 size, Vec2 offset = {}, bool isTrigger = false)
        : size_(size), offset_(offset), isTrigger_(isTrigger) {}
    ~Collider() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    Vec2 size() const { return size_; }
    Vec2 offset() const { return offset_; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool t);
    void setSize(Vec2 size);
    // The body this collider belongs to: its object's rigidbody, else a static body of its own.
    b2Body* body() const { return body_; }
    // Creation order among colliders, for stable ordering of hits.
    uint64_t serial() const { return serial_; }
    // Rebuilds the fixture when the layer or shape changed.
    void rebuild();
    // Moves a body that is not simulated (static or the collider's own) to the object's transform.
    void syncFromTransform();
    bool ownsBody() const { return ownBody_; }
    uint64_t syncedVersion() const { return syncedVersion_; }

  private:
    friend class Rigidbody;
    friend class GameObject;
    friend class PhysicsWorld;
    // The object or a parent changed: the body of its own is looked at in the next physics step.
    void noteMoved();
    void create();
    void release();
    Vec2 size_;
    Vec2 offset_;
    bool isTrigger_;
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    bool ownBody_ = false;
    uint64_t serial_ = 0;
    uint64_t syncedVersion_ = ~0ull;
    // The scene's pose stamp when the body was last brought to the object.
    uint64_t syncedStamp_ = 0;
    // Waiting in the physics world's list of moved colliders.
    bool moved_ = false;
};

// A simulated body: dynamic (velocity set by its owner) or kinematic.
class Rigidbody : public Component {
  public:
    enum class Type { Dynamic, Kinematic, Static };
    explicit Rigidbody(Type type = Type::Dynamic) : type_(type) {}
    ~Rigidbody() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    Type type() const { return type_; }
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    bool isSleeping() const;
    // Stops the body until something moves it: a velocity, a push, or code setting its object's position.
    void sleep();
    void wakeUp();
    b2Body* body() const { return body_; }
    // Brings the body to the object's transform when code moved the object, and wakes it if that moved it:
    // a body put somewhere enters and leaves trigger areas in the next step, asleep or not.
    void syncFromTransform();
    // Writes the simulated position back into the object's transform.
    void syncToTransform();

  private:
    friend class Collider;
    void ensureBody();
    Type type_;
    float gravityScale_ = 0;
    b2Body* body_ = nullptr;
    uint64_t syncedVersion_ = ~0ull;
};

}  // namespace jelly::engine
