#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/client.h"
#include "platform/engine/collider.h"

namespace jelly::engine {

Scene::Scene(Client& client, int buildIndex, std::string name)
    : client_(&client),
      buildIndex_(buildIndex),
      name_(std::move(name)),
      firstId_(client.nextObjectId()),
      physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Objects go before the physics world that their bodies live in, roots first.
    std::vector<GameObject*> all(order_.begin(), order_.end());
    for (auto* o : all) {
        if (o->activeInHierarchy_) {
            for (auto& c : o->components_)
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
        }
    }
    for (auto* o : all)
        for (auto& c : o->components_)
            if (c->awoken_) c->onDestroy();
    byId_.clear();
    owned_.clear();
    order_.clear();
    physics_.reset();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    ObjectId id = client_->newObjectId();
    auto obj = std::make_unique<GameObject>(*this, id, std::move(name));
    GameObject& ref = *obj;
    owned_.emplace(id, std::move(obj));
    const auto slot = static_cast<size_t>(id - firstId_);
    if (byId_.size() <= slot) byId_.resize(slot + 1, nullptr);
    byId_[slot] = &ref;
    order_.push_back(&ref);
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    ref.updateActiveInHierarchy();
    return ref;
}

GameObject* Scene::instantiate(const std::string& templateName, Vec3 position, float rotationZ,
                               GameObject* parent) {
    GameObject* obj = client_->templates().build(templateName, *this, parent);
    if (!obj) {
        client_->log().error("No template named \"" + templateName + "\"; nothing was created.");
        return nullptr;
    }
    obj->setPosition(position);
    obj->setRotationZ(rotationZ);
    return obj;
}

void Scene::destroy(GameObject& object, double delay) {
    if (object.destroying_) return;
    if (delay > 0) {
        delayedRemoval_.emplace(client_->clock().time() + delay, object.id());
        return;
    }
    object.destroying_ = true;
    pendingRemoval_.push_back(object.id());
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? nullptr : it->second.first();
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? std::vector<GameObject*>() : it->second.all();
}

GameObject* Scene::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.first();
}

void Scene::indexObject(GameObject& o) {
    byTag_[o.tag_].objects_.emplace(o.id_, &o);
    byName_[o.name_].objects_.emplace(o.id_, &o);
}

void Scene::unindexObject(GameObject& o) {
    if (auto it = byTag_.find(o.tag_); it != byTag_.end()) it->second.objects_.erase(o.id_);
    if (auto it = byName_.find(o.name_); it != byName_.end()) it->second.objects_.erase(o.id_);
}

void Scene::componentAttached(Component& c) {
    c.attachSerial_ = nextAttachSerial_++;
    pendingStart_.push_back(&c);
    pendingUnsorted_ = true;
    startsDirty_ = true;
    joining_.push_back(&c);
}

void Scene::updatePasses() {
    const auto& bits = kUnusedBit;
    if (pruneUnused_) {
        pruneUnused_ = false;
        for (int p = 0; p < kPassCount; ++p)
            std::erase_if(passes_[p],
                          [bit = bits[p]](const Component* c) { return (c->unused_ & bit) != 0; });
    }
    if (!joining_.empty()) {
        // A pass goes as a walk over the scene would: objects in creation order (ids are handed out in
        // order), then each object's components in the order they were added. Newcomers may sit on objects
        // made long ago, so they are merged in rather than appended.
        const auto before = [](const Component* a, const Component* b) {
            if (a->object_->id() != b->object_->id()) return a->object_->id() < b->object_->id();
            return a->attachSerial_ < b->attachSerial_;
        };
        std::sort(joining_.begin(), joining_.end(), before);
        for (int p = 0; p < kPassCount; ++p) {
            auto& list = passes_[p];
            const auto old = static_cast<std::ptrdiff_t>(list.size());
            for (Component* c : joining_)
                if (!(c->unused_ & bits[p])) list.push_back(c);
            std::inplace_merge(list.begin(), list.begin() + old, list.end(), before);
        }
        joining_.clear();
    }
    liveDirty_ = true;
}

const std::vector<Component*>& Scene::pass(Pass p) {
    if (pruneUnused_ || !joining_.empty()) updatePasses();
    return passes_[p];
}

void Scene::rebuildLive() {
    liveDirty_ = false;
    const auto& bits = kUnusedBit;
    for (int p = 0; p < kPassCount; ++p) {
        live_[p].clear();
        const auto& all = passes_[p];
        for (size_t i = 0; i < all.size(); ++i) {
            const Component* c = all[i];
            if (c->started_ && c->enabledCalled_ && c->object_->activeInHierarchy_ && !(c->unused_ & bits[p]))
                live_[p].push_back(static_cast<uint32_t>(i));
        }
    }
}

template <class Call>
void Scene::runPass(Pass p, Call call) {
    const unsigned unusedBit = kUnusedBit[p];
    const std::vector<Component*>& all = pass(p);
    if (liveDirty_) rebuildLive();
    // Each component is checked again just before its call, since an earlier one may have switched it off;
    // one switched on meanwhile joins when the list is rebuilt, from the place after the current one.
    for (size_t k = 0; k < live_[p].size();) {
        const uint32_t at = live_[p][k];
        Component* c = all[at];
        if (c->started_ && c->enabledCalled_ && c->object_->activeInHierarchy_ && !(c->unused_ & unusedBit))
            call(c);
        if (liveDirty_) {
            rebuildLive();
            k = static_cast<size_t>(std::upper_bound(live_[p].begin(), live_[p].end(), at) -
                                    live_[p].begin());
        } else {
            ++k;
        }
    }
}

void Scene::runStarts() {
    if (!startsDirty_) return;
    startsDirty_ = false;
    // In object order, then in the order the components were added, as a walk over the scene would go.
    std::vector<Component*> due;
    due.swap(pendingStart_);
    // What still waits from earlier frames is in order already; only new arrivals need sorting in.
    if (pendingUnsorted_)
        std::stable_sort(due.begin(), due.end(), [](const Component* a, const Component* b) {
            if (a->object_->id() != b->object_->id()) return a->object_->id() < b->object_->id();
            return a->attachSerial_ < b->attachSerial_;
        });
    pendingUnsorted_ = false;
    std::vector<Component*> waiting;
    for (Component* c : due) {
        if (c->started_) continue;
        if (c->enabledCalled_ && c->object_->activeInHierarchy_) {
            c->started_ = true;
            liveDirty_ = true;
            c->start();
        } else {
            waiting.push_back(c);
        }
    }
    // Components added while startSequence wait for the next frame, after those still waiting to be enabled.
    if (!pendingStart_.empty()) pendingUnsorted_ = true;
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

void Scene::runFrame() {
    auto& clock = client_->clock();

    for (int step = 0; step < clock.physicsStepsThisFrame(); ++step) {
        runPass(kFixedPass, [](Component* c) { c->fixedUpdate(); });
        // Bodies follow what code did to their objects since the last step (colliders with a body of their
        // own were told when their object or a parent changed). Moving a body calls no handler, so the lists
        // stay as they are while the syncs walk them.
        for (auto* rb : physics_->bodies())
            if (rb->isActiveAndEnabled()) rb->syncFromTransform();
        physics_->syncMovedColliders();
        physics_->step(static_cast<float>(Clock::kPhysicsSeconds));
        for (auto* rb : physics_->bodies())
            if (rb->isActiveAndEnabled()) rb->syncToTransform();
    }

    // Starts run for everything that was added before this point, then updates.
    runStarts();
    runPass(kUpdatePass, [](Component* c) { c->update(); });
    routines_.runDue(clock.frame(), clock.time());
    runPass(kLatePass, [](Component* c) { c->lateUpdate(); });

    while (!delayedRemoval_.empty() && delayedRemoval_.begin()->first <= clock.time() + 1e-9) {
        ObjectId id = delayedRemoval_.begin()->second;
        delayedRemoval_.erase(delayedRemoval_.begin());
        if (auto* o = findById(id)) destroy(*o);
    }
    flushRemovals();
}

void Scene::collectForRemoval(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto* c : o.children_) collectForRemoval(*c, out);
}

void Scene::flushRemovals() {
    // Removal handlers may ask for more removals; keep going until none are left.
    while (!pendingRemoval_.empty()) {
        std::vector<ObjectId> ids;
        ids.swap(pendingRemoval_);
        for (ObjectId id : ids)
            if (auto* o = findById(id)) removeNow(*o);
    }
}

void Scene::removeNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    collectForRemoval(root, doomed);
    for (auto* o : doomed) {
        o->destroying_ = true;
        if (o->activeInHierarchy_) {
            unindexObject(*o);
            for (auto& c : o->components_) {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    routines_.stopAll(c.get());
                    c->onDisable();
                }
            }
        }
    }
    for (auto* o : doomed) {
        for (auto& c : o->components_) {
            routines_.stopAll(c.get());
            if (c->awoken_) c->onDestroy();
        }
    }
    if (root.parent_) {
        auto& sib = root.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root), sib.end());
    }
    for (auto* o : doomed) {
        o->activeInHierarchy_ = false;
        order_.erase(std::find(order_.begin(), order_.end(), o));
    }
    // The passes lose the removed objects' components at once, since those are about to be freed.
    const auto doomedComponent = [](const Component* c) { return c->object_->destroying_; };
    for (auto& list : passes_) std::erase_if(list, doomedComponent);
    std::erase_if(joining_, doomedComponent);
    liveDirty_ = true;
    std::erase_if(pendingStart_, doomedComponent);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        byId_[static_cast<size_t>((*it)->id_ - firstId_)] = nullptr;
        owned_.erase((*it)->id_);
    }
}

}  // namespace jelly::engine
