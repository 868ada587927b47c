/*
 * Sends the local avatar's pose out and redraws remote ones from what arrives. Each late update
 * either writes a captured state to the network view, or queues a newly received state under the
 * local clock and draws the pose of 0.1 seconds ago. capture and apply mirror each other field by
 * field, so a value added to one needs its counterpart in the other. Both reach the look and
 * weapon objects through the ids kept by CharacterMovement.
 */
#include "avatar/avatar_replication.h"

#include <cmath>

#include "avatar/avatar_tunables.h"
#include "avatar/character_movement.h"
#include "avatar/depth_rule.h"
#include "platform/engine/animator.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"

namespace jelly::avatar {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Turns by the shorter way round, so an aim crossing 180 degrees does not spin.
float lerpAngle(float a, float b, float t) {
    // From 170 to -170 the raw difference is -340, which becomes 20, so halfway gives 180 rather
    // than 0. The result is not wrapped back into a fixed range.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}

bool finite(const realtime::ObjectState& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.facing) && std::isfinite(s.aim);
}

}  // namespace

CharacterMovement* AvatarReplication::movement() const {
    movement_.follow(gameObject().id());
    return movement_.get(scene());
}

engine::Animator* AvatarReplication::animatorOf(engine::ObjectId id,
                                                engine::Handle<engine::Animator>& kept) const {
    kept.follow(id);
    return kept.get(scene());
}

void AvatarReplication::start() {
    samples_.clear();
}

realtime::ObjectState AvatarReplication::capture() const {
    realtime::ObjectState s;
    const auto p = gameObject().position();
    s.x = p.x;
    s.y = p.y;
    // Without the movement component only the position is filled in; the other fields keep their
    // defaults.
    if (auto* m = movement()) {
        auto& sc = scene();
        if (auto* a = animatorOf(m->AnimatorObject, look_); a && a->getBool("Walk"))
            s.animationFlags |= AvatarTunables::walkFlag;
        if (auto* a = animatorOf(m->AnimatorObject_Dead, ghost_); a && a->getBool("Walk"))
            s.animationFlags |= AvatarTunables::ghostWalkFlag;
        if (auto* look = m->AnimatorObject ? sc.findById(m->AnimatorObject) : nullptr)
            s.facing = look->transform().localScale.x;
        if (auto* weapon = m->playerAimWeapon ? sc.findById(m->playerAimWeapon) : nullptr)
            s.aim = weapon->rotationZ();
    }
    return s;
}

void AvatarReplication::apply(const realtime::ObjectState& s) {
    // Depth is not taken from the state but worked out from y, by the same rule CharacterMovement
    // applies.
    gameObject().setPosition(engine::Vec3{s.x, s.y, depthFor(s.y)});
    auto* m = movement();
    if (!m) return;
    auto& sc = scene();
    if (auto* a = animatorOf(m->AnimatorObject, look_))
        a->setBool("Walk", (s.animationFlags & AvatarTunables::walkFlag) != 0);
    if (auto* a = animatorOf(m->AnimatorObject_Dead, ghost_))
        a->setBool("Walk", (s.animationFlags & AvatarTunables::ghostWalkFlag) != 0);
    if (auto* look = m->AnimatorObject ? sc.findById(m->AnimatorObject) : nullptr) {
        if (look->transform().localScale.x != s.facing) {
            look->transform().localScale.x = s.facing;
            look->touchTransform();
        }
    }
    if (auto* weapon = m->playerAimWeapon ? sc.findById(m->playerAimWeapon) : nullptr)
        if (weapon->rotationZ() != s.aim) weapon->setRotationZ(s.aim);
}

void AvatarReplication::receive(const realtime::ObjectState& state, double time) {
    if (!samples_.empty()) {
        // The jump is measured from the newest queued state. Going from (0, 0) to (3, 4) is 5
        // units, over the limit of 3, so the queue restarts and no glide is drawn across the map.
        const auto& last = samples_.back().state;
        if (std::hypot(state.x - last.x, state.y - last.y) > AvatarTunables::snapDistance) samples_.clear();
    }
    samples_.push_back({time, state});
    while (samples_.size() > static_cast<size_t>(AvatarTunables::replicationBuffer)) samples_.pop_front();
}

realtime::ObjectState AvatarReplication::sampleAt(double time) const {
    if (samples_.empty()) return {};
    // A time before the oldest state holds that state, which is how a lone state left by a jump
    // shows immediately.
    if (time <= samples_.front().time) return samples_.front().state;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Sample& a = samples_[i];
        const Sample& b = samples_[i + 1];
        // Skipping pairs that end too early leaves a.time < time <= b.time, so the divisor below
        // is above zero. With states at 1.00 and 1.05, drawing 1.02 gives t = 0.4.
        if (time > b.time) continue;
        const float t = static_cast<float>((time - a.time) / (b.time - a.time));
        realtime::ObjectState s = a.state;  // flags and facing change at the older state's moment
        s.x = lerp(a.state.x, b.state.x, t);
        s.y = lerp(a.state.y, b.state.y, t);
        s.aim = lerpAngle(a.state.aim, b.state.aim, t);
        return s;
    }
    // Past the newest state the avatar stands still there; nothing is extrapolated.
    return samples_.back().state;
}

void AvatarReplication::lateUpdate() {
    view_.follow(gameObject().id());
    auto* view = view_.get(scene());
    auto* s = view ? view->session() : nullptr;
    if (!s) return;
    auto* m = movement();
    if (view->isMine() && (!m || m->isLocal())) {
        view->writeState(capture());
        return;
    }
    const auto* object = s->network().object(view->viewID());
    const double now = client().clock().time();
    // The number is stored before the state is checked, so each state is queued, or warned about,
    // once however many frames pass before the next.
    if (object && object->hasState && object->stateSequence != lastSequence_) {
        lastSequence_ = object->stateSequence;
        if (finite(object->state))
            receive(object->state, now);
        else
            client().log().warning("Dropped a non-finite state for avatar " + std::to_string(view->viewID()) +
                                   ".");
    }
    if (!samples_.empty()) apply(sampleAt(now - AvatarTunables::interpolationDelay));
}

}  // namespace jelly::avatar
