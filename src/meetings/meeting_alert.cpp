#include "meetings/meeting_alert.h"

#include "avatar/follow_camera.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/spawn_points.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_match_events.h"
#include "meetings/meeting_names.h"
#include "meetings/meeting_screen_ids.h"
#include "meetings/meeting_tunables.h"
#include "meetings/voting_screen.h"
#include "platform/engine/camera.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "protocol/player_keys.h"

namespace jelly::meetings {

using T = MeetingTunables;

void MeetingAlert::begin() {
    core::GameData::statics(client()).gameState = core::GameStates::Meeting;
    core::MatchEventHub::of<meetings::MeetingCalled>(client()).emit({callerID, deadID, suspectID});
    startRoutine("Alert", playAlert());
}

engine::Routine MeetingAlert::playAlert() {
    co_await engine::wait(T::alertLength);
    alertCompleted();
}

void MeetingAlert::alertCompleted() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->stop();
    gameObject().setPosition(engine::Vec3{-10000, -10000, -10000});
    startGathering();
}

void MeetingAlert::tpEffects() {
    const std::string& effect = client().state().get<MeetingScreenIds>().gatherEffectTemplate;
    if (effect.empty()) return;
    auto* mine = MeetingLookup::localAvatar(client());
    for (auto* a : MeetingLookup::avatars(client())) {
        if (a != mine && !MeetingLookup::alive(*a)) continue;
        if (auto* fx = scene().instantiate(effect, a->position(), a->rotationZ()))
            fx->transform().localScale = {T::tpEffectScale, T::tpEffectScale, 1};
    }
}

void MeetingAlert::startGathering() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(tpSound);
    tpEffects();
    const auto* mine = MeetingLookup::localAvatar(client());
    startRoutine("MovePlayer", gatherAvatars(mine ? MeetingLookup::viewIdOf(*mine) : 0));
}

void MeetingAlert::playOnSprites(const std::string& clip) {
    for (auto* a : MeetingLookup::avatars(client()))
        if (auto* sprites = a->findChild(std::string(MeetingNames::sprites)))
            if (auto* clips = sprites->getComponent<engine::ClipPlayer>()) clips->play(clip);
}

void MeetingAlert::seatEveryone() {
    const auto& points = client().state().get<core::SpawnPoints>().spawn;
    for (auto* a : MeetingLookup::avatars(client())) {
        const auto slot =
            MeetingLookup::intOf(client(), MeetingLookup::actorOf(*a), protocol::PlayerKeys::SpawnID);
        if (!slot || *slot < 0 || static_cast<size_t>(*slot) >= points.size()) continue;
        const auto at = points[static_cast<size_t>(*slot)];
        a->setPosition(engine::Vec3{at.x, at.y, a->position().z});
    }
}

engine::Routine MeetingAlert::gatherAvatars(std::int32_t /*localViewId*/) {
    co_await engine::wait(T::gatherStart);
    playOnSprites(std::string(MeetingNames::tpClip));
    co_await engine::wait(T::gatherClip);
    co_await engine::wait(T::gatherFlight);

    seatEveryone();
    if (auto* cam = scene().find("cam")) {
        if (auto* follow = cam->getComponent<avatar::FollowCamera>()) follow->follow(0);
        if (auto* lens = cam->getComponent<engine::Camera>()) lens->orthographicSize = T::meetingCamSize;
        if (auto* pos = scene().find("CamReportPos"))
            cam->setPosition(engine::Vec3{pos->position().x, pos->position().y, cam->position().z});
    }
    tpEffects();
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(tpSound);
    co_await engine::wait(T::gatherSeated);

    // A round that ended meanwhile has shown its result: no meeting opens over it.
    if (core::GameData::statics(client()).gameState != core::GameStates::Meeting) {
        if (auto* root = alert ? scene().findById(alert) : nullptr) scene().destroy(*root);
        co_return;
    }
    core::GameData::destroyAllScreens(scene(), false);
    const std::string screen =
        votingTemplate.empty() ? std::string(MeetingNames::votingTemplate) : votingTemplate;
    if (auto* voteScreen = scene().instantiate(screen)) {
        voteScreen->setName(std::string(MeetingNames::voteScreen));
        if (auto* script = voteScreen->getComponent<VotingScreen>()) {
            script->suspectID = suspectID;
            script->callerID = callerID;
        }
    }
    // Named "TPS" first: the timer looks the voting screen up by that name.
    const std::string timer =
        meetingTemplate.empty() ? std::string(MeetingNames::meetingTemplate) : meetingTemplate;
    if (auto* m = scene().instantiate(timer)) m->setName(std::string(MeetingNames::meeting));
    playOnSprites(std::string(MeetingNames::tpBackClip));
    co_await engine::wait(T::gatherScreen);

    if (auto* data = core::GameData::statics(client()).gameData) {
        if (auto* chat = data->Chat ? scene().findById(data->Chat) : nullptr) chat->setActive(true);
        const auto configButton = client().state().get<MeetingScreenIds>().configButton;
        if (auto* config = configButton ? scene().findById(configButton) : nullptr) config->setActive(true);
    }
    if (auto* root = alert ? scene().findById(alert) : nullptr) scene().destroy(*root);
}

}  // namespace jelly::meetings
