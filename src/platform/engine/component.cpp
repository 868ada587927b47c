/*
 * Handles a component's enabled state, its timed routines and its named messages. The scene and
 * client are reached through the owning object, so a component must be attached before it uses
 * them. Delayed and repeating calls are ordinary routines in the scene's scheduler, marked by a
 * name prefix, so stopping all of a component's routines ends them too.
 */
#include "platform/engine/component.h"

#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace jelly::engine {

Scene& Component::scene() const {
    return object_->scene();
}

void Component::markUnused(unsigned bit) {
    // Bits add up: empty update and fixedUpdate calls together leave 1 | 4 = 5.
    unused_ |= bit;
    if (object_) object_->scene().componentUnused();
}

Client& Component::client() const {
    return object_->scene().client();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->activeInHierarchy()) return;
    scene().markLiveDirty();
    if (enabled && !enabledCalled_) {
        // Set before the hook runs, so an onEnable that disables the component again still gets
        // its onDisable.
        enabledCalled_ = true;
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        scene().routines().stopAll(this);
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->isBeingDestroyed();
}

RoutineId Component::startRoutine(std::string name, Routine routine) {
    // Like the engine this mirrors, a routine cannot start on an inactive object.
    if (!isActiveAndEnabled()) return 0;
    auto& clock = client().clock();
    return scene().routines().start(this, std::move(name), std::move(routine), clock.frame(), clock.time());
}

void Component::stopRoutine(RoutineId id) {
    scene().routines().stop(id);
}

void Component::stopRoutine(const std::string& name) {
    scene().routines().stopNamed(this, name);
}

void Component::stopAllRoutines() {
    scene().routines().stopAll(this);
}

bool Component::isRoutineRunning(const std::string& name) const {
    return scene().routines().isRunning(this, name);
}

namespace {
const std::string kInvokePrefix = "invoke:";

// Parameters are taken by value because the routine outlives the call that made it.
Routine delayed(double delay, std::function<void()> fn) {
    co_await wait(delay);
    fn();
}

Routine repeating(double delay, double period, std::function<void()> fn) {
    co_await wait(delay);
    // Has no end of its own and runs until stopped. Delay 2 and period 3 call fn at about 2, 5 and
    // 8 seconds.
    for (;;) {
        fn();
        co_await wait(period);
    }
}
}  // namespace

void Component::invoke(const std::string& name, double delay, std::function<void()> fn) {
    // On an inactive or disabled component startRoutine returns 0, and the call is dropped, not
    // postponed.
    startRoutine(kInvokePrefix + name, delayed(delay, std::move(fn)));
}

void Component::invokeRepeating(const std::string& name, double delay, double period,
                                std::function<void()> fn) {
    startRoutine(kInvokePrefix + name, repeating(delay, period, std::move(fn)));
}

void Component::cancelInvoke(const std::string& name) {
    stopRoutine(kInvokePrefix + name);
}

void Component::cancelInvoke() {
    // Only this component's delayed calls: they are the routines whose name has the prefix.
    auto& r = scene().routines();
    for (const auto& n : r.namesOf(this))
        if (n.rfind(kInvokePrefix, 0) == 0) r.stopNamed(this, n);
}

bool Component::isInvoking(const std::string& name) const {
    return isRoutineRunning(kInvokePrefix + name);
}

bool Component::receiveMessage(const std::string& name) {
    bool any = false;
    // A handler may register more messages and so reallocate the list: hence the index, and the
    // copy of the function being run.
    for (size_t i = 0; i < messages_.size(); ++i) {
        if (messages_[i].first == name) {
            auto fn = messages_[i].second;
            fn();
            any = true;
        }
    }
    return any;
}

}  // namespace jelly::engine
