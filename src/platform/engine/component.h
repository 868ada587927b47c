#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/routine_scheduler.h"

namespace jelly::engine {

class Client;
class GameObject;
class Scene;
class Collider;

// A behaviour attached to a scene object, driven by the engine's life cycle.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Called once when the object first becomes active in the scene.
    virtual void awake() {}
    // Called every time the component becomes enabled on an active object.
    virtual void onEnable() {}
    // Called once before the component's first update.
    virtual void start() {}
    // Called every frame while enabled on an active object.
    virtual void update() { markUnused(kNoUpdate); }
    // Called every frame after all updates.
    virtual void lateUpdate() { markUnused(kNoLateUpdate); }
    // Called at every physics step while enabled on an active object.
    virtual void fixedUpdate() { markUnused(kNoFixedUpdate); }
    // A trigger area and another collider began to overlap.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    // A trigger area and another collider stopped overlapping.
    virtual void onTriggerExit(Collider& /*other*/) {}
    // Called when the component stops being enabled on an active object.
    virtual void onDisable() {}
    // Called once when the object is removed.
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    Client& client() const;

    bool enabled() const { return enabled_; }
    // Enables or disables the component; disabling stops its routines.
    void setEnabled(bool enabled);
    // True when enabled and the object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineId startRoutine(Routine routine) { return startRoutine(std::string(), std::move(routine)); }
    RoutineId startRoutine(std::string name, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();
    bool isRoutineRunning(const std::string& name) const;

    // Calls fn by name after delay seconds (at the earliest on the next frame).
    void invoke(const std::string& name, double delay, std::function<void()> fn);
    // Calls fn by name after delay, then every period seconds.
    void invokeRepeating(const std::string& name, double delay, double period, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // Registers an operation that clip events and sendMessage can call by name.
    void onMessage(std::string name, std::function<void()> fn) {
        messages_.emplace_back(std::move(name), std::move(fn));
    }
    // Calls the operation registered under that name; false when there is none.
    bool receiveMessage(const std::string& name);

  private:
    friend class GameObject;
    friend class Scene;
    // A component that does not override a per-frame call says so the first time the empty one runs, and the
    // scene stops calling it: most objects of a map have nothing to do every frame.
    static constexpr unsigned kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    unsigned unused_ = 0;
    uint64_t attachSerial_ = 0;
    void markUnused(unsigned bit);
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace jelly::engine
