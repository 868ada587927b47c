#include "avatar/pace_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "avatar/avatar_tunables.h"
#include "avatar/character_movement.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/landing_spots.h"
#include "core/spawn_points.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"

namespace jelly::avatar {

session::NetworkView* PaceCheck::view() {
    view_.follow(gameObject().id());
    return view_.get(scene());
}

void PaceCheck::start() {
    auto* v = view();
    if (!v || !v->session() || registered_) return;
    registered_ = true;
    // The router lets the call through from the referee alone; only the owner's client moves its avatar.
    core::EventRouter::of(client()).onCall<protocol::PutBack>(
        client(), *v, [this](const protocol::PutBack& c, std::int32_t) {
            auto* own = view();
            if (!own || !own->isMine()) return;
            const engine::Vec2 at{static_cast<float>(c.xHundredths) / AvatarTunables::putBackScale,
                                  static_cast<float>(c.yHundredths) / AvatarTunables::putBackScale};
            client().log().warning("The referee put this avatar back to " + std::to_string(at.x) + ", " +
                                   std::to_string(at.y));
            gameObject().setPosition(at);
        });
}

bool PaceCheck::judgesHere() {
    auto* v = view();
    return v && v->session() && !v->isMine() && v->session()->network().isReferee();
}

float PaceCheck::walkingSpeed() const {
    const auto* move = gameObject().getComponent<CharacterMovement>();
    return move ? move->baseSpeed : 1.0f;
}

bool PaceCheck::landsOnASpot(engine::Vec2 at) const {
    auto near = [at](engine::Vec2 spot) {
        return engine::distance(at, spot) <= AvatarTunables::landingRadius;
    };
    const auto& spawn = client().state().get<core::SpawnPoints>().spawn;
    const auto& pads = client().state().get<core::LandingSpots>().spots;
    return std::any_of(spawn.begin(), spawn.end(), [&](const engine::Vec3& p) { return near(p.xy()); }) ||
           std::any_of(pads.begin(), pads.end(), near);
}

void PaceCheck::lateUpdate() {
    if (!judgesHere()) return;
    auto* v = view();
    const auto* object = v->session()->network().object(v->viewID());
    if (!object || !object->hasState || object->stateSequence == lastSequence_) return;
    lastSequence_ = object->stateSequence;
    if (!std::isfinite(object->state.x) || !std::isfinite(object->state.y)) return;
    judge({object->state.x, object->state.y}, client().clock().time());
}

void PaceCheck::judge(engine::Vec2 at, double now) {
    // Outside play the game itself places the avatars (the waiting room, the meeting's seats, the result).
    const bool playing = core::GameData::statics(client()).gameState == core::GameStates::Playing;
    bool good = !playing || !good_ || landsOnASpot(at);
    if (!good) {
        const double credit = std::min(now - goodAt_, AvatarTunables::paceCreditLimit);
        const double reach =
            walkingSpeed() * (AvatarTunables::paceFactor * credit + AvatarTunables::paceLagAllowance);
        good = engine::distance(at, *good_) <= reach;
    }
    if (good) {
        good_ = at;
        goodAt_ = now;
        toldAt_.reset();
        return;
    }
    if (toldAt_ && now - *toldAt_ < AvatarTunables::putBackRepeat) return;
    toldAt_ = now;
    putBackTo(*good_);
}

void PaceCheck::putBackTo(engine::Vec2 at) {
    auto* v = view();
    ++client().state().get<PaceCounters>().putBacks;
    client().log().warning("Avatar " + std::to_string(v->viewID()) + " of player " +
                           std::to_string(v->ownerActor()) + " moved faster than it walks; put back");
    core::EventRouter::of(client()).callTo(
        *v, {v->ownerActor()},
        protocol::PutBack{static_cast<std::int32_t>(std::lround(at.x * AvatarTunables::putBackScale)),
                          static_cast<std::int32_t>(std::lround(at.y * AvatarTunables::putBackScale))});
}

}  // namespace jelly::avatar
