#include "platform/engine/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace jelly::engine {

namespace {
b2BodyType toBox2d(Rigidbody::Type t) {
    switch (t) {
        case Rigidbody::Type::Dynamic:
            return b2_dynamicBody;
        case Rigidbody::Type::Kinematic:
            return b2_kinematicBody;
        case Rigidbody::Type::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

// A static area meets only bodies that are awake, and a body at rest falls asleep: whatever an area comes to
// cover is woken, so that it enters the area in the next step.
void wakeBodiesUnder(b2World& world, b2Fixture& area) {
    struct Waker : b2QueryCallback {
        const b2Body* self = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* body = fixture->GetBody();
            if (body != self && body->GetType() != b2_staticBody && !body->IsAwake()) body->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = area.GetBody();
    b2AABB box;
    area.GetShape()->ComputeAABB(&box, area.GetBody()->GetTransform(), 0);
    world.QueryAABB(&waker, box);
}
}  // namespace

// ---- Collider ----

Collider::~Collider() {
    release();
}

void Collider::awake() {}

void Collider::onEnable() {
    create();
}

void Collider::onDisable() {
    release();
}

void Collider::onDestroy() {
    release();
}

void Collider::setTrigger(bool t) {
    isTrigger_ = t;
    rebuild();
}

void Collider::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

void Collider::rebuild() {
    if (!body_) return;
    release();
    create();
}

void Collider::create() {
    if (body_) return;
    auto& physics = scene().physics();
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (rb && rb->isActiveAndEnabled()) {
        rb->ensureBody();
        body_ = rb->body();
        ownBody_ = false;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = gameObject().position();
        def.position.Set(p.x, p.y);
        def.angle = gameObject().rotationZ() * kDegToRad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        body_ = physics.world().CreateBody(&def);
        ownBody_ = true;
        syncedVersion_ = gameObject().transformVersion();
        syncedStamp_ = scene().poseStamp();
        ++gameObject().ownBodiesHere_;
        gameObject().countOwnBodies(1);
    }
    Vec3 s = gameObject().lossyScale();
    b2PolygonShape shape;
    float hx = std::max(0.001f, std::abs(size_.x * s.x) * 0.5f);
    float hy = std::max(0.001f, std::abs(size_.y * s.y) * 0.5f);
    shape.SetAsBox(hx, hy, b2Vec2(offset_.x * s.x, offset_.y * s.y), 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = isTrigger_;
    fd.density = 1;
    fd.friction = 0;
    int layer = gameObject().layer();
    fd.filter.categoryBits = static_cast<uint16_t>(1u << (layer & 15));
    fd.filter.maskBits = 0xFFFF;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body_->CreateFixture(&fd);
    serial_ = physics.add(this);
    if (ownBody_) wakeBodiesUnder(physics.world(), *fixture_);
}

void Collider::release() {
    if (!body_) return;
    auto& physics = scene().physics();
    b2Body* body = body_;
    b2Fixture* fixture = fixture_;
    body_ = nullptr;
    fixture_ = nullptr;
    if (ownBody_) {
        physics.world().DestroyBody(body);
        --gameObject().ownBodiesHere_;
        gameObject().countOwnBodies(-1);
    } else if (fixture) {
        body->DestroyFixture(fixture);
    }
    if (moved_) {
        moved_ = false;
        physics.forgetMoved(this);
    }
    physics.remove(this);
}

void Collider::noteMoved() {
    if (!body_ || !ownBody_ || moved_) return;
    moved_ = true;
    scene().physics().colliderMoved(this);
}

void Collider::syncFromTransform() {
    if (!body_ || !ownBody_) return;
    // A root object that nobody moved is where its body is; so is a child when neither it nor its parents
    // moved.
    if (!gameObject().parent() ? syncedVersion_ == gameObject().transformVersion()
                               : gameObject().poseStampInHierarchy() <= syncedStamp_)
        return;
    syncedVersion_ = gameObject().transformVersion();
    syncedStamp_ = scene().poseStamp();
    Vec3 p = gameObject().position();
    float angle = gameObject().rotationZ() * kDegToRad;
    const b2Vec2& cur = body_->GetPosition();
    if (cur.x != p.x || cur.y != p.y || body_->GetAngle() != angle) {
        body_->SetTransform(b2Vec2(p.x, p.y), angle);
        if (fixture_) wakeBodiesUnder(scene().physics().world(), *fixture_);
    }
}

// ---- Rigidbody ----

Rigidbody::~Rigidbody() {
    onDestroy();
}

void Rigidbody::ensureBody() {
    if (body_) return;
    b2BodyDef def;
    def.type = toBox2d(type_);
    Vec3 p = gameObject().position();
    def.position.Set(p.x, p.y);
    def.angle = gameObject().rotationZ() * kDegToRad;
    def.fixedRotation = true;
    def.gravityScale = gravityScale_;
    def.userData.pointer = 0;
    body_ = scene().physics().world().CreateBody(&def);
    scene().physics().addBody(this);
    syncedVersion_ = gameObject().transformVersion();
}

void Rigidbody::awake() {
    ensureBody();
}

void Rigidbody::onEnable() {
    ensureBody();
    syncFromTransform();
    body_->SetEnabled(true);
}

void Rigidbody::onDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody::onDestroy() {
    if (!body_) return;
    // The colliders' fixtures live on this body, so they go first.
    for (auto* c : gameObject().getComponents<Collider>())
        if (c->body_ == body_) c->release();
    scene().physics().world().DestroyBody(body_);
    scene().physics().removeBody(this);
    body_ = nullptr;
}

Vec2 Rigidbody::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void Rigidbody::setGravityScale(float g) {
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}

bool Rigidbody::isSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody::sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody::syncFromTransform() {
    if (!body_ || syncedVersion_ == gameObject().transformVersion()) return;
    Vec3 p = gameObject().position();
    const float angle = gameObject().rotationZ() * kDegToRad;
    // Replication writes every frame, mostly where the body already is; moving a body onto its own place only
    // costs a broad-phase update, so it is skipped as it is for bodies of their own.
    const b2Vec2& cur = body_->GetPosition();
    if (cur.x != p.x || cur.y != p.y || body_->GetAngle() != angle) {
        body_->SetTransform(b2Vec2(p.x, p.y), angle);
        // Box2D leaves a moved body asleep, and the contacts of a sleeping body are not looked at again: it
        // would enter no trigger area where it was put and leave none it was taken out of.
        body_->SetAwake(true);
    }
    syncedVersion_ = gameObject().transformVersion();
}

void Rigidbody::syncToTransform() {
    if (!body_ || type_ == Type::Static) return;
    const b2Vec2& p = body_->GetPosition();
    Vec3 cur = gameObject().position();
    if (cur.x != p.x || cur.y != p.y) {
        gameObject().setPosition(Vec3{p.x, p.y, cur.z});
    }
    syncedVersion_ = gameObject().transformVersion();
}

}  // namespace jelly::engine
