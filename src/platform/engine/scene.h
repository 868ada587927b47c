#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object_index.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/routine_scheduler.h"

namespace jelly::engine {

class Client;

// The objects of one loaded scene, with their indexes, routines and physics world.
class Scene {
  public:
    Scene(Client& client, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Client& client() const { return *client_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    // Creates an empty active object under the given parent (or at the root).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Builds a copy of a registered template at a position and rotation; nullptr when the template is
    // unknown.
    GameObject* instantiate(const std::string& templateName, Vec3 position = {}, float rotationZ = 0,
                            GameObject* parent = nullptr);
    // Removes the object and its children at the end of the frame, or after delay seconds.
    void destroy(GameObject& object, double delay = 0);

    // The active objects with that tag, kept up to date for as long as the scene lives.
    const ObjectIndex& tagged(const std::string& tag) { return byTag_[tag]; }
    // The active object with that tag created first; nullptr when none.
    GameObject* findWithTag(const std::string& tag) const;
    // Every active object with that tag, in creation order.
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    // True when an active object carries the tag.
    bool anyWithTag(const std::string& tag) const { return findWithTag(tag) != nullptr; }
    // The active object with that name created first; nullptr when none.
    GameObject* find(const std::string& name) const;
    // The active objects with that name, kept up to date for as long as the scene lives.
    const ObjectIndex& named(const std::string& name) { return byName_[name]; }
    // The object of this scene with that id, or nullptr (also for ids of objects of earlier scenes).
    GameObject* findById(ObjectId id) const {
        return id >= firstId_ && id - firstId_ < byId_.size() ? byId_[id - firstId_] : nullptr;
    }
    // Every object of the scene, active or not, in creation order.
    const std::vector<GameObject*>& objects() const { return order_; }
    // Every enabled component of that type on active objects, in creation order.
    template <class T>
    std::vector<T*> findAllComponents() const {
        std::vector<T*> out;
        for (auto* o : order_)
            if (o->activeInHierarchy() && !o->isBeingDestroyed())
                for (auto* c : o->getComponents<T>())
                    if (c->enabled()) out.push_back(c);
        return out;
    }
    template <class T>
    T* findComponent() const {
        for (auto* o : order_)
            if (o->activeInHierarchy())
                if (auto* c = o->getComponent<T>()) return c;
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }

    // Runs one frame: physics steps, starts, updates, routines, late updates, then removals.
    void runFrame();

    // Bookkeeping of the per-frame passes, called by objects and components.
    void componentAttached(Component& c);
    // A component found it has nothing to do in a pass; it leaves that pass before the pass next runs.
    void componentUnused() { pruneUnused_ = true; }
    // A component started, was enabled or disabled, or its object was (de)activated.
    void markLiveDirty() {
        liveDirty_ = true;
        startsDirty_ = true;
    }

    // Stamps, in order, each change of an object's transform or parent; the latest given out is poseStamp().
    uint64_t nextPoseStamp() { return ++poseClock_; }
    uint64_t poseStamp() const { return poseClock_; }

    // Index upkeep, called by objects when their tag, name or activity changes.
    void indexObject(GameObject& o);
    void unindexObject(GameObject& o);

  private:
    void removeNow(GameObject& o);
    void collectForRemoval(GameObject& o, std::vector<GameObject*>& out);
    void flushRemovals();

    Client* client_;
    int buildIndex_;
    std::string name_;
    uint64_t poseClock_ = 0;
    std::unordered_map<ObjectId, std::unique_ptr<GameObject>> owned_;
    // The client hands ids out in order, and this scene's start at firstId_, so a look-up by id is an index.
    ObjectId firstId_;
    std::vector<GameObject*> byId_;
    std::vector<GameObject*> order_;
    // Active objects by tag and by name. Entries are never erased, so an index handed out stays valid.
    std::unordered_map<std::string, ObjectIndex> byTag_;
    std::unordered_map<std::string, ObjectIndex> byName_;
    std::vector<ObjectId> pendingRemoval_;
    std::multimap<double, ObjectId> delayedRemoval_;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool tearingDown_ = false;
    // The components each per-frame pass calls, in object order, so a frame touches only what has work to do.
    enum Pass { kUpdatePass, kLatePass, kFixedPass, kPassCount };
    // The bit by which a component says it has nothing to do in each pass.
    static constexpr unsigned kUnusedBit[kPassCount] = {Component::kNoUpdate, Component::kNoLateUpdate,
                                                        Component::kNoFixedUpdate};
    std::vector<Component*> passes_[kPassCount];
    // Components added since the passes were last brought up to date; they join in object order.
    std::vector<Component*> joining_;
    bool pruneUnused_ = false;
    // Of each pass, the places of the components that can run now (started, enabled, on an active object):
    // most of a pass waits on inactive objects, and what can run changes far less often than every frame.
    std::vector<uint32_t> live_[kPassCount];
    bool liveDirty_ = true;
    std::vector<Component*> pendingStart_;
    bool pendingUnsorted_ = false;
    // Waiting starts can only become due when something is added, enabled or activated.
    bool startsDirty_ = true;
    uint64_t nextAttachSerial_ = 1;
    const std::vector<Component*>& pass(Pass p);
    void updatePasses();
    void rebuildLive();
    template <class Call>
    void runPass(Pass p, Call call);
    void runStarts();
};

}  // namespace jelly::engine
