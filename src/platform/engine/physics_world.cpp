/*
 * Keeps a scene's colliders and rigidbodies registered beside one Box2D world, and turns Box2D
 * contact callbacks into trigger events. During a step the listener only appends to pending_;
 * step() then takes that list and dispatch() calls the component handlers, so they run once Box2D
 * has finished the step. Handlers may remove colliders, so remove() clears them from pending_ and
 * dispatch() looks each one up in colliders_ before using it. Collider and rigidbody pointers are
 * not owned here. The ray and point queries read the world and change none of these lists.
 */
#include "platform/engine/physics_world.h"

#include <algorithm>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {

namespace {
// The fixture's user data holds its Collider as an integer; zero gives null, and push() drops such
// contacts.
Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}
}  // namespace

// Box2D reports contacts in the middle of a step; they are queued and handed out after it.
class PhysicsWorld::ContactQueue : public b2ContactListener {
  public:
    explicit ContactQueue(std::vector<Contact>& out) : out_(out) {}
    void BeginContact(b2Contact* c) override { push(c, true); }
    void EndContact(b2Contact* c) override { push(c, false); }

  private:
    void push(b2Contact* c, bool begin) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // One sensor is enough to make a trigger event; contacts between two solid fixtures are
        // left to Box2D.
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (a && b) out_.push_back({a, b, begin});
    }
    std::vector<Contact>& out_;
};

// pending_ is declared after listener_, so it is not constructed yet at this point. ContactQueue
// may bind the reference but must not touch the vector in its constructor.
PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, 0)), listener_(std::make_unique<ContactQueue>(pending_)) {
    world_.SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Members die in reverse order, the listener before world_, so the world must let go of its
    // pointer first.
    world_.SetContactListener(nullptr);
}

void PhysicsWorld::removeBody(Rigidbody* r) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), r), bodies_.end());
}

uint64_t PhysicsWorld::add(Collider* c) {
    colliders_.push_back(c);
    // Serials start at 1 and are not reused after a removal, so sorting by them gives creation
    // order.
    return nextSerial_++;
}

void PhysicsWorld::remove(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // A removed trigger still tells the collider it touched that the overlap is over.
    std::vector<Contact> leaving;
    for (auto& p : pending_) {
        if (p.a == c || p.b == c) {
            // Only an end that was still queued is passed on; a queued begin is dropped. With c
            // removed, {c, d, end} becomes {d, c, end}, so d's object hears that c has left.
            if (!p.begin) leaving.push_back({p.a == c ? p.b : p.a, c, false});
            // Null marks the entry for the erase below.
            p.a = p.b = nullptr;
        }
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Contact& p) { return !p.a; }),
                   pending_.end());
    // Handlers run from the local list, after pending_ has been compacted, so contacts they cause
    // to be queued cannot disturb the loop above.
    for (auto& l : leaving)
        if (l.a->isActiveAndEnabled())
            for (auto& comp : l.a->gameObject().components()) comp->onTriggerExit(*c);
}

// remove() leaves moved_ alone, so a collider that goes away while listed there needs this call
// too, or syncMovedColliders() would follow a dead pointer.
void PhysicsWorld::forgetMoved(Collider* c) {
    moved_.erase(std::remove(moved_.begin(), moved_.end(), c), moved_.end());
}

void PhysicsWorld::syncMovedColliders() {
    // Colliders are listed in the order they moved; sorting by serial makes the order of body
    // updates independent of that.
    std::sort(moved_.begin(), moved_.end(),
              [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    // Moving a body calls no handler, so the list stays as it is while it is walked.
    for (auto* c : moved_) {
        c->moved_ = false;
        c->syncFromTransform();
    }
    moved_.clear();
}

void PhysicsWorld::step(float seconds) {
    // 8 and 3 are Box2D's velocity and position iteration counts.
    world_.Step(seconds, 8, 3);
    std::vector<Contact> contacts;
    // Swapping leaves pending_ empty, so contacts caused by handlers during dispatch() wait for
    // the next step.
    contacts.swap(pending_);
    dispatch(contacts);
}

void PhysicsWorld::dispatch(std::vector<Contact>& contacts) {
    for (size_t i = 0; i < contacts.size(); ++i) {
        Contact ct = contacts[i];
        // A handler may remove a collider that later entries name; remove() has cleared those from pending_,
        // so check they are still registered.
        auto alive = [this](Collider* c) {
            // Compares pointers without following them, so it also works for a collider that has
            // already been freed.
            return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
        };
        if (!alive(ct.a) || !alive(ct.b)) continue;
        // Both sides are told: first a's object about b, then b's object about a.
        Collider* sides[2][2] = {{ct.a, ct.b}, {ct.b, ct.a}};
        for (auto& side : sides) {
            Collider* self = side[0];
            Collider* other = side[1];
            if (!alive(self) || !alive(other)) break;
            auto& comps = self->gameObject().components();
            // Walks by index and reads the size again each time, because a handler may add
            // components and so invalidate iterators.
            for (size_t k = 0; k < comps.size(); ++k) {
                Component* comp = comps[k].get();
                if (!comp->isActiveAndEnabled()) continue;
                if (ct.begin)
                    comp->onTriggerEnter(*other);
                else
                    comp->onTriggerExit(*other);
                // Must come before the loop condition reads comps again, since the handler may
                // have removed the object that holds it. This break leaves only the component
                // loop; the check at the top of the side loop ends the rest.
                if (!alive(self) || !alive(other)) break;
            }
        }
    }
}

namespace {

// The segment a cast along `direction` up to `distance` covers; false when there is none.
bool castSegment(Vec2 origin, Vec2 direction, float distance, b2Vec2& from, b2Vec2& to) {
    float len = direction.length();
    if (len <= 0 || distance <= 0) return false;
    // Scaling to length 1 makes distance count in world units: direction (3, 4) has length 5, so a
    // distance of 10 ends at origin + (6, 8).
    Vec2 dir = direction * (1.0f / len);
    from = b2Vec2(origin.x, origin.y);
    to = b2Vec2(origin.x + dir.x * distance, origin.y + dir.y * distance);
    return true;
}

// Whether a cast stops at a fixture: triggers and layers outside the mask let it through.
bool stopsCast(b2Fixture* f, LayerMask mask) {
    return !f->IsSensor() && (f->GetFilterData().categoryBits & mask) != 0;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask) const {
    b2Vec2 p1, p2;
    if (!castSegment(origin, direction, distance, p1, p2)) return std::nullopt;
    struct Closest : b2RayCastCallback {
        LayerMask mask;
        std::optional<RaycastHit> hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            // Box2D reports fixtures in no fixed order. Returning -1 ignores this one, while
            // returning the fraction cuts the ray there, so later reports can only be nearer and
            // the last one kept is the closest.
            if (!stopsCast(f, mask)) return -1;
            hit = RaycastHit{{point.x, point.y}, {normal.x, normal.y}, 0, fraction, colliderOf(f)};
            return fraction;
        }
    } cb;
    cb.mask = mask;
    world_.RayCast(&cb, p1, p2);
    // The fraction runs along the whole segment: 0.25 of a distance of 8 is 2.
    if (cb.hit) cb.hit->distance = cb.hit->fraction * distance;
    return cb.hit;
}

bool PhysicsWorld::blocked(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    b2Vec2 p1, p2;
    if (!castSegment(origin, direction, distance, p1, p2)) return false;
    struct Any : b2RayCastCallback {
        LayerMask mask;
        bool hit = false;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float) override {
            if (!stopsCast(f, mask)) return -1;
            hit = true;
            // Zero ends the cast at once, so the fixture found need not be the closest.
            return 0;
        }
    } cb;
    cb.mask = mask;
    world_.RayCast(&cb, p1, p2);
    return cb.hit;
}

std::vector<Collider*> PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        for (b2Fixture* f = c->body() ? c->body()->GetFixtureList() : nullptr; f; f = f->GetNext()) {
            // A body can carry fixtures of other colliders, which are matched on their own turn.
            if (colliderOf(f) != c) continue;
            if ((f->GetFilterData().categoryBits & mask) == 0) continue;
            if (f->TestPoint(b2Vec2(point.x, point.y))) {
                out.push_back(c);
                // One matching fixture is enough, and stopping here lists the collider only once.
                // Unlike the casts, this query also finds triggers.
                break;
            }
        }
    }
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    return out;
}

}  // namespace jelly::engine
