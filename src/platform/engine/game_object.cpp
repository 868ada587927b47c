/*
 * Keeps a scene object's place in the hierarchy, its pose and its components' life cycle
 * consistent. Activation runs down the tree: each object's effective flag comes from its own flag
 * and its parent's, and a change updates the scene's index, wakes and enables or disables
 * components, then recurses into the children. World poses are not stored but computed from the
 * parent chain, and pose stamps let callers tell whether a computed one still holds. Counts of
 * colliders with their own bodies are kept along the ancestors, so a move visits only branches
 * that contain some.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace jelly::engine {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    // The index entry is taken out while the old name still stands and put back under the new one.
    // Inactive objects are skipped here because they are indexed on activation.
    if (activeInHierarchy_) scene_->unindexObject(*this);
    name_ = std::move(name);
    if (activeInHierarchy_) scene_->indexObject(*this);
}

void GameObject::setTag(std::string tag) {
    if (activeInHierarchy_) scene_->unindexObject(*this);
    tag_ = std::move(tag);
    if (activeInHierarchy_) scene_->indexObject(*this);
}

void GameObject::setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    for (auto* c : getComponents<Collider>()) c->rebuild();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy();
}

void GameObject::callAwakeIfNeeded() {
    // Each component wakes once, on the first activation after it was added.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_) continue;
        // Set before the call, so that an awake which adds a component, and so re-enters this
        // method, does not wake this one twice.
        c->awoken_ = true;
        c->awake();
    }
}

void GameObject::updateActiveInHierarchy() {
    bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    // An unchanged result ends the walk: under a parent that stays inactive, setActive changes
    // only the object's own flag.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->markLiveDirty();
    if (now) {
        scene_->indexObject(*this);
        callAwakeIfNeeded();
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // The active flag is read again for each component, since an earlier onEnable may have
            // deactivated the object; enabledCalled_ keeps nested passes from enabling a component
            // twice.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                c->onEnable();
            }
        }
    } else {
        scene_->unindexObject(*this);
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Only components whose onEnable ran get onDisable, so the two calls stay paired.
            // Their routines are stopped before the handler runs.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                scene_->routines().stopAll(c);
                c->onDisable();
            }
        }
    }
    // A handler above may have flipped this object again; children follow whatever holds now.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // getComponent also remembers misses, so an old null answer would hide the new component.
    lookups_.clear();
    scene_->componentAttached(*c);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        callAwakeIfNeeded();
        // Checked after waking, since awake may have switched the object off, or off and on again,
        // in which case onEnable has already run.
        if (raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy_) {
            raw->enabledCalled_ = true;
            raw->onEnable();
        }
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // The world pose must be read before the links change, as it is computed through the old
    // parent.
    Vec3 world = position();
    float rot = rotationZ();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        // The whole subtree's count moves: with 3 bodies at or below this object, each old
        // ancestor loses 3 and each new one gains 3. This object's own count stays.
        if (ownBodies_) parent_->countOwnBodies(-ownBodies_);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (ownBodies_) parent_->countOwnBodies(ownBodies_);
    }
    // Position and z rotation are converted to the new parent's space; the local scale is left
    // alone, so the world scale may change.
    if (keepWorld) {
        setPosition(world);
        setRotationZ(rot);
    }
    // Needed even without keepWorld: the same local values under another parent give another world
    // pose.
    touchTransform();
    updateActiveInHierarchy();
}

Transform& GameObject::transform() {
    // Stamped as the reference is handed out, before the caller writes, so later writes through a
    // kept reference give no new stamp.
    poseStamp_ = scene_->nextPoseStamp();
    if (ownBodies_) noteBodiesMoved();
    return transform_;
}

void GameObject::touchTransform() {
    ++transformVersion_;
    poseStamp_ = scene_->nextPoseStamp();
    if (ownBodies_) noteBodiesMoved();
}

void GameObject::countOwnBodies(int delta) {
    for (GameObject* o = this; o; o = o->parent_) o->ownBodies_ += delta;
}

void GameObject::noteBodiesMoved() {
    if (ownBodiesHere_)
        for (auto& c : components_)
            if (auto* col = dynamic_cast<Collider*>(c.get())) col->noteMoved();
    for (auto* child : children_)
        if (child->ownBodies_) child->noteBodiesMoved();
}

uint64_t GameObject::poseStampInHierarchy() const {
    uint64_t latest = poseStamp_;
    // Moving an ancestor does not stamp its descendants, so the chain is searched for the latest
    // stamp: 5 here, 9 on the parent and 7 on the root give 9.
    for (const GameObject* o = parent_; o; o = o->parent_) latest = std::max(latest, o->poseStamp_);
    return latest;
}

GameObject* GameObject::findChild(const std::string& name) const {
    // Direct children are all compared before any is searched, so a direct match wins over a
    // deeper one under an earlier sibling.
    for (auto* c : children_)
        if (c->name_ == name) return c;
    for (auto* c : children_)
        if (auto* found = c->findChild(name)) return found;
    return nullptr;
}

Vec3 GameObject::position() const {
    if (!parent_) return transform_.localPosition;
    // Folded from the root down in one pass; most objects are not rotated, so the trigonometry is usually
    // skipped.
    const GameObject* chain[64];
    int n = 0;
    for (const GameObject* o = this; o && n < 64; o = o->parent_) chain[n++] = o;
    const GameObject* root = chain[n - 1];
    Vec3 pos = root->transform_.localPosition;
    float rot = root->transform_.localEuler.z;
    Vec3 scale = root->transform_.localScale;
    // Each local offset is scaled, rotated, then added, using the values gathered from the
    // ancestors alone. A parent at (10, 0), turned 90 degrees and scaled by 2, puts a child at
    // local (1, 0) at about (10, 2).
    for (int i = n - 2; i >= 0; --i) {
        const Transform& t = chain[i]->transform_;
        float lx = t.localPosition.x * scale.x, ly = t.localPosition.y * scale.y;
        if (rot != 0) {
            float r = rot * kDegToRad, cs = std::cos(r), sn = std::sin(r);
            pos = {pos.x + lx * cs - ly * sn, pos.y + lx * sn + ly * cs, pos.z + t.localPosition.z * scale.z};
        } else {
            pos = {pos.x + lx, pos.y + ly, pos.z + t.localPosition.z * scale.z};
        }
        rot += t.localEuler.z;
        scale = {scale.x * t.localScale.x, scale.y * t.localScale.y, scale.z * t.localScale.z};
    }
    return pos;
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        transform_.localPosition = world;
    } else {
        Vec3 pp = parent_->position();
        Vec3 ps = parent_->lossyScale();
        // Undoes position() in reverse: subtract the parent's position, rotate back, divide by its
        // scale. World (10, 2) under that same parent gives local (1, 0) again.
        float r = -parent_->rotationZ() * kDegToRad;
        float dx = world.x - pp.x, dy = world.y - pp.y;
        float c = std::cos(r), s = std::sin(r);
        float lx = dx * c - dy * s, ly = dx * s + dy * c;
        // An axis the parent scales to zero cannot be inverted, so its local coordinate becomes 0
        // instead of dividing by zero.
        transform_.localPosition = {ps.x != 0 ? lx / ps.x : 0, ps.y != 0 ? ly / ps.y : 0,
                                    ps.z != 0 ? (world.z - pp.z) / ps.z : 0};
    }
    touchTransform();
}

void GameObject::setLocalPosition(Vec3 p) {
    transform_.localPosition = p;
    touchTransform();
}

float GameObject::rotationZ() const {
    return transform_.localEuler.z + (parent_ ? parent_->rotationZ() : 0.0f);
}

void GameObject::setRotationZ(float degrees) {
    transform_.localEuler.z = degrees - (parent_ ? parent_->rotationZ() : 0.0f);
    touchTransform();
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = transform_.localScale;
    if (!parent_) return s;
    Vec3 p = parent_->lossyScale();
    return {s.x * p.x, s.y * p.y, s.z * p.z};
}

bool GameObject::sendMessage(const std::string& name) {
    bool any = false;
    // The call stands left of the ||, so later components still get the message after one has
    // accepted it.
    for (size_t i = 0; i < components_.size(); ++i) any = components_[i]->receiveMessage(name) || any;
    return any;
}

}  // namespace jelly::engine
