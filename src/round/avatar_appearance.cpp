#include "round/avatar_appearance.h"

#include "core/core_tunables.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "round/match_manager.h"
#include "round/match_registry.h"

namespace jelly::round {

void AvatarAppearance::awake() {
    // Registered on waking: the host's call can arrive in the same batch as the avatar's creation.
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (!view) return;
    // Only the host announces avatars (the router refuses anybody else's); the owner has shown its own
    // already.
    core::EventRouter::of(client()).onCall<protocol::AvatarAppeared>(
        client(), *view, [this, view](const protocol::AvatarAppeared&, std::int32_t) {
            if (!view->isMine()) showAppearance();
        });
}

void AvatarAppearance::start() {
    if (auto* mgr = client().state().get<MatchRegistry>().matchManager)
        if (mgr->gameObject().getComponent<engine::SoundSource>()) audioSource = mgr->gameObject().id();
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (!view || !view->session()) return;
    if (view->isMine() && !view->isSceneObject() &&
        view->ownerActor() == view->session()->network().localActor())
        showAppearance();
    else if (view->session()->network().isReferee())
        core::EventRouter::of(client()).call(*view, protocol::AvatarAppeared{});
}

void AvatarAppearance::showAppearance() {
    if (auto* o = audioSource ? scene().findById(audioSource) : nullptr)
        if (auto* sound = o->getComponent<engine::SoundSource>()) sound->playOneShot(appearSound);
    const auto& effect = core::GameData::statics(client()).dieEffect;
    if (effect.empty()) return;
    auto* copy = scene().instantiate(effect, gameObject().position(), gameObject().rotationZ());
    if (!copy) return;
    if (auto* anim = copy->findChild("anim"))
        if (auto* clips = anim->getComponent<engine::ClipPlayer>()) clips->play("tp_02");
    scene().destroy(*copy, core::CoreTunables::appearEffectLife);
}

}  // namespace jelly::round
