// The voting screen's second half: the reveal of the votes, the host's verdict, the ejection with its
// penalty, the void vote and the end of the meeting.
#include "avatar/camera_zoom_restore.h"
#include "avatar/follow_camera.h"
#include "avatar/vision_overrides.h"
#include "core/avatar_parts.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/match_values.h"
#include "core/roles.h"
#include "core/room_rule_values.h"
#include "kills/death_effects.h"
#include "kills/kill_controller.h"
#include "kills/kill_looks.h"
#include "kills/kill_names.h"
#include "kills/kill_state.h"
#include "meetings/meeting.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_match_events.h"
#include "meetings/meeting_names.h"
#include "meetings/meeting_screen_ids.h"
#include "meetings/meeting_tunables.h"
#include "meetings/penalty_draw.h"
#include "meetings/vote_column.h"
#include "meetings/vote_tally.h"
#include "meetings/voting_relay.h"
#include "meetings/voting_screen.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "protocol/player_keys.h"
#include "round/role_assigner.h"
#include "round/round_end.h"

namespace jelly::meetings {

namespace {

using T = MeetingTunables;
// A token of a voter who left: nobody's colour.
constexpr engine::Color kLeftVoterGrey{0.6f, 0.6f, 0.6f, 1};

void setTextsOfTag(engine::Scene& scene, std::string_view tag, bool on) {
    for (auto* o : scene.findAllWithTag(std::string(tag)))
        if (auto* t = o->getComponent<engine::Text>()) t->setEnabled(on);
}

std::string impostorCount(int n, bool spanish, const char* es1, const char* esN) {
    if (spanish) return "Hay " + std::to_string(n) + (n <= 1 ? es1 : esN);
    return "There are " + std::to_string(n) + (n <= 1 ? " impostor out there" : " impostors out there");
}

}  // namespace

void VotingScreen::token(engine::GameObject& parent, std::int32_t voterAvatar, bool skip) {
    const std::string name =
        skip ? (skipToken.empty() ? std::string(MeetingNames::skipTokenTemplate) : skipToken)
             : (voteToken.empty() ? std::string(MeetingNames::tokenTemplate) : voteToken);
    auto* t = scene().instantiate(name, {}, 0, &parent);
    if (!t) return;
    auto it = actorOfView_.find(voterAvatar);
    const bool left = !MeetingLookup::avatar(client(), voterAvatar) || it == actorOfView_.end() ||
                      !MeetingLookup::player(client(), it->second);
    const auto colour =
        left ? std::nullopt : MeetingLookup::intOf(client(), it->second, protocol::PlayerKeys::MyColor);
    if (colour)
        VoteColumn::tint(*t, *colour);
    else if (auto* image = t->getComponent<engine::Image>())
        image->color = kLeftVoterGrey;
}

void VotingScreen::callRevealVotes(const realtime::IntMap& tv) {
    if (revealStarted_) {
        ++MeetingCaller::counters(client()).callsIgnored;
        return;
    }
    revealStarted_ = true;
    revealed_ = tv;
    std::vector<std::pair<std::int32_t, std::int32_t>> votes;
    for (const auto& [voter, voted] : tv) {
        auto a = actorOfView_.find(voter);
        std::int32_t votedActor = -1;
        if (voted != -1) {
            auto b = actorOfView_.find(voted);
            votedActor = b == actorOfView_.end() ? 0 : b->second;
        }
        votes.emplace_back(a == actorOfView_.end() ? 0 : a->second, votedActor);
    }
    core::MatchEventHub::of<meetings::VoteClosed>(client()).emit({votes});
    startRoutine("EndVotationPublish", revealVotes(tv));
}

engine::Routine VotingScreen::revealVotes(realtime::IntMap tv) {
    core::GameData::statics(client()).canVote = false;
    if (suspectID > 0)
        if (auto slot = MeetingLookup::intOf(client(), suspectID, protocol::PlayerKeys::SpawnID))
            showOnSeat(*slot, MeetingNames::suspectMark, false);
    votingEnded = true;
    for (const auto& [voter, voted] : tv) {
        co_await engine::wait(T::revealStep);
        if (voted != -1 && !MeetingLookup::avatar(client(), voted)) continue;
        if (voted == -1) {
            auto* m = meeting();
            auto* skip = m ? m->gameObject().findChild(std::string(MeetingNames::skip)) : nullptr;
            if (auto* box = skip ? skip->findChild(std::string(MeetingNames::box)) : nullptr)
                token(*box, voter, true);
        } else if (auto slot = seatOf(voted)) {
            auto* place = seat(*slot);
            if (auto* box = place ? place->findChild(std::string(MeetingNames::boxColors)) : nullptr)
                token(*box, voter, false);
        }
    }
    revealDone_ = true;
    if (MeetingLookup::isReferee(client())) verdict();
}

void VotingScreen::verdict() {
    if (verdictDone_) return;
    verdictDone_ = true;
    std::vector<CountedVote> votes;
    for (const auto& [voter, voted] : revealed_) {
        if (voted != -1 && !MeetingLookup::avatar(client(), voted)) continue;
        votes.push_back({voted, voted == -1 ? -1 : seatOf(voted).value_or(-1)});
    }
    const auto tally = VoteTally::of(votes);
    auto* relay = VotingRelay::of(scene());
    if (!relay) return;
    const auto out = tally.ejected();
    auto* a = out ? MeetingLookup::avatar(client(), *out) : nullptr;
    if (!a) {
        relay->send(protocol::NoEjection{});
        return;
    }
    // The ejection shows the ejected player's role to everybody: it reaches them before the ejection.
    round::RoleAssigner::revealToAll(client(), MeetingLookup::actorOf(*a));
    relay->send(protocol::ShowEjection{*out, MeetingLookup::actorOf(*a), *out, tally.targets(), true});
}

void VotingScreen::callNoVotes() {
    if (ended_ || ejectionStarted_) {
        ++MeetingCaller::counters(client()).callsIgnored;
        return;
    }
    verdictDone_ = true;
    ended_ = true;
    startRoutine("NoVotes", voidVote());
}

void VotingScreen::callCamToPlayer(std::int32_t viewId, std::int32_t actor, std::int32_t view,
                                   std::int32_t total, bool firstExecute) {
    // Each of the two ejection runs happens once, whoever sent it and however often it came.
    if (ended_ || (firstExecute && ejectionStarted_) ||
        (!firstExecute && (!ejectionStarted_ || penaltyDone_))) {
        ++MeetingCaller::counters(client()).callsIgnored;
        return;
    }
    if (firstExecute) {
        verdictDone_ = true;
        ejectionStarted_ = true;
    } else {
        penaltyDone_ = true;
        penaltyOwed_ = false;
    }
    startRoutine(camToPlayer(viewId, actor, view, total, firstExecute));
}

void VotingScreen::typed(double seconds, std::string text) {
    textEnded = false;
    if (auto* m = meeting())
        m->newTextToShow(seconds, std::move(text));
    else
        textEnded = true;
}

void VotingScreen::roundEndCheck() {
    const auto& s = core::GameData::statics(client());
    auto* o = s.roundEndObject ? scene().findById(s.roundEndObject) : nullptr;
    if (auto* ending = o ? o->getComponent<round::RoundEnd>() : nullptr) ending->checkRoundEnd();
}

engine::Routine VotingScreen::camToPlayer(std::int32_t viewId, std::int32_t actor, std::int32_t view,
                                          std::int32_t total, bool firstExecute) {
    auto* target = MeetingLookup::avatar(client(), viewId);
    const bool spanish = MeetingLookup::spanish(client());
    // No voter could pay for the innocent (the voters left): the meeting ends as after a plain ejection.
    if (target) {
        const engine::Vec3 goal{target->position().x, target->position().y, T::camGoalZ};
        auto* cam = scene().find("cam");
        const engine::Vec3 from = cam ? cam->position() : goal;
        for (float k = 0; k < T::camMoveLength; k += T::camStep) {
            if ((cam = scene().find("cam"))) {
                if (auto* lens = cam->getComponent<engine::Camera>())
                    lens->orthographicSize = T::meetingCamSize - k;
                const float f = std::min(k / T::camMoveLength, 1.0f);
                cam->setPosition(engine::Vec3{from.x + (goal.x - from.x) * f, from.y + (goal.y - from.y) * f,
                                              from.z + (goal.z - from.z) * f});
            }
            co_await engine::wait(T::camTick);
        }
        co_await engine::wait(T::afterCamMove);
        const auto slot = MeetingLookup::intOf(client(), actor, protocol::PlayerKeys::SpawnID);
        if (slot) showOnSeat(*slot, MeetingNames::sadMark, true);
        co_await engine::wait(T::sadShown);
        ejectAvatar(view);
        co_await engine::wait(T::afterKill);
        const bool impostor = core::drawnRole(client(), actor) == core::Roles::Deserter;
        core::MatchEventHub::of<meetings::PlayerEjected>(client()).emit({actor, impostor, !firstExecute});
        const std::string name = MeetingLookup::nickname(client(), actor);
        const std::string line = spanish ? (impostor ? " era un impostor" : " no era un impostor")
                                         : (impostor ? " was an impostor" : " was not an impostor");
        typed(T::impostorLine, engine::Text::literal(name) + line);
        while (!textEnded) co_await engine::wait(T::textPoll);
        co_await engine::wait(T::afterLine);
        roundEndCheck();
        textEnded = false;
        const auto& rules = client().state().get<core::RoomRuleValues>();
        if (!impostor && firstExecute && rules.whole("penalizacion") == 1 && total >= 2) {
            typed(T::penaltyLine, spanish ? "Un inocente ha sido eliminado. Un votante será eliminado."
                                          : "An innocent has been eliminated. A voter will be eliminated.");
            while (!textEnded) co_await engine::wait(T::textPoll);
            co_await engine::wait(T::afterLine);
            penaltyOwed_ = !penaltyDone_;
            penaltyVoted_ = view;
            if (MeetingLookup::isReferee(client())) chooseRandom(view);
            co_return;
        }
        if (slot) showOnSeat(*slot, MeetingNames::sadMark, false);
    }
    ended_ = true;
    const int n = MeetingLookup::livingDeserters(client());
    typed(T::countLine, impostorCount(n, spanish, " impostor aún vagando", " impostores aún vagando"));
    while (!textEnded) co_await engine::wait(T::textPoll);
    co_await engine::wait(T::afterLine);
    endOfMeeting();
}

void VotingScreen::chooseRandom(std::int32_t voted) {
    if (!MeetingLookup::isReferee(client()) || !random) return;
    random = false;
    std::vector<std::int32_t> candidates;
    for (const auto& [voter, target] : revealed_)
        if (target == voted) candidates.push_back(voter);
    auto* ejected = MeetingLookup::avatar(client(), voted);
    const std::int32_t ejectedActor = ejected ? MeetingLookup::actorOf(*ejected) : 0;
    const auto chosen = PenaltyDraw::choose(
        candidates,
        [&](std::int32_t id) {
            auto* a = MeetingLookup::avatar(client(), id);
            const auto actor = a ? MeetingLookup::actorOf(*a) : 0;
            return a && MeetingLookup::player(client(), actor) && actor != ejectedActor;
        },
        client().random());
    auto* relay = VotingRelay::of(scene());
    if (!relay) return;
    auto* a = chosen ? MeetingLookup::avatar(client(), *chosen) : nullptr;
    const std::int32_t id = a ? *chosen : 0;
    if (a) round::RoleAssigner::revealToAll(client(), MeetingLookup::actorOf(*a));
    relay->send(protocol::ShowEjection{id, a ? MeetingLookup::actorOf(*a) : 0, id, 0, false});
}

void VotingScreen::ejectAvatar(std::int32_t viewId) {
    auto* enemy = MeetingLookup::avatar(client(), viewId);
    auto* target = enemy ? enemy->getComponent<kills::KillController>() : nullptr;
    if (!target || !target->isPlayerAlive || target->isDying) return;
    target->isDying = true;
    const bool mine = enemy == MeetingLookup::localAvatar(client());
    if (!mine) enemy->setTag(std::string(kills::KillNames::tagDead));
    if (auto* look = enemy->findChild(std::string(core::AvatarParts::AnimatorObject))) {
        if (auto* anim = look->getComponent<engine::Animator>())
            anim->setBool(std::string(kills::KillNames::deadFlag), true);
        if (auto* poof = look->getComponent<kills::DeathEffects>()) poof->spawnSmoke();
    }
    // The death is counted by the screen's scene object, so it is not cut short when the screen goes.
    if (auto* data = core::GameData::statics(client()).gameData)
        data->startRoutine(ejectDeath(client(), viewId));
    if (!mine) return;
    if (auto* box = enemy->getComponent<engine::Collider>()) box->setTrigger(true);
    if (auto* data = core::GameData::statics(client()).gameData) {
        if (auto* dark = data->darknessCover ? scene().findById(data->darknessCover) : nullptr)
            for (auto* r : dark->getComponents<engine::SpriteRenderer>()) r->setEnabled(false);
        if (auto* ghost = data->ghostVision ? scene().findById(data->ghostVision) : nullptr)
            ghost->setActive(true);
    }
    kills::KillLooks::removeMarkerDot(*enemy);
}

engine::Routine VotingScreen::ejectDeath(engine::Client& client, std::int32_t viewId) {
    co_await engine::wait(T::ejectDeath);
    auto* enemy = MeetingLookup::avatar(client, viewId);
    auto* c = enemy ? enemy->getComponent<kills::KillController>() : nullptr;
    if (!c) co_return;
    c->isPlayerAlive = false;
    c->isDying = false;
    if (auto* data = core::GameData::statics(client).gameData) data->updateBodyVisibility();
    kills::KillLooks::recolour(*enemy);
    // Counted dead like a kill's victim: the match log writes it and the host checks for the round's end.
    core::MatchEventHub::of<core::DeathCounted>(client).emit({MeetingLookup::actorOf(*enemy)});
}

engine::Routine VotingScreen::voidVote() {
    const bool spanish = true;
    core::MatchEventHub::of<meetings::VoteVoid>(client()).emit({});
    typed(T::voidLine, "Votación anulada.");
    while (!textEnded) co_await engine::wait(T::textPoll);
    co_await engine::wait(T::afterVoidLine);
    roundEndCheck();
    textEnded = false;
    const int n = MeetingLookup::livingDeserters(client());
    typed(T::countLine, impostorCount(n, spanish, " desertor aún vagando", " desertores aún vagando"));
    while (!textEnded) co_await engine::wait(T::textPoll);
    co_await engine::wait(T::afterLine);
    endOfMeeting();
    core::GameData::statics(client()).callCooldownLeft = core::MatchValues::callCooldown(client());
}

void VotingScreen::endOfMeeting() {
    ended_ = true;
    if (auto* m = scene().find(std::string(MeetingNames::meeting))) scene().destroy(*m);
    returnToMap();
}

void VotingScreen::returnToMap() {
    auto& s = core::GameData::statics(client());
    // A round that ended during the meeting keeps its result screen; nothing returns to the map.
    if (s.gameState != core::GameStates::Meeting) {
        scene().destroy(gameObject());
        return;
    }
    if (auto* controls = controlsId ? scene().findById(controlsId) : nullptr) controls->setActive(true);
    auto* mine = MeetingLookup::localAvatar(client());
    const bool localAlive = mine && MeetingLookup::alive(*mine);
    // A living avatar's label shows again; a dead one's only to the dead.
    for (auto* label : scene().findAllWithTag(std::string(MeetingNames::tagNames))) {
        auto* owner = label->parent();
        while (owner && !owner->getComponent<kills::KillController>()) owner = owner->parent();
        if (auto* t = label->getComponent<engine::Text>())
            t->setEnabled(!owner || MeetingLookup::alive(*owner) || !localAlive);
    }
    setTextsOfTag(scene(), MeetingNames::tagNamesDead, true);
    setTextsOfTag(scene(), MeetingNames::tagNameCapsule, false);
    for (auto* dot : scene().findAllWithTag(std::string(MeetingNames::tagDot)))
        if (auto* sprite = dot->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
    for (auto* body : scene().findAllWithTag(std::string(MeetingNames::tagBody)))
        body->transform().localScale = {T::bodyScale, T::bodyScale, 1};
    s.gameState = core::GameStates::Playing;
    if (auto* cam = scene().find("cam")) {
        if (auto* follow = cam->getComponent<avatar::FollowCamera>()) follow->follow(mine ? mine->id() : 0);
        if (auto* adjust = cam->getComponent<avatar::CameraZoomRestore>()) adjust->restoreSize();
        if (auto* lens = cam->getComponent<engine::Camera>()) lens->orthographicSize = T::restoredCamSize;
    }
    if (s.gameData) s.gameData->updateBodyVisibility();
    core::GameData::destroyAllScreens(scene(), false);
    auto& kill = kills::killState(client());
    if (auto* label = kill.cooldownLabelObject ? scene().findById(kill.cooldownLabelObject) : nullptr)
        label->setActive(killDisplayShown_);
    if (s.gameData) {
        const auto configButton = client().state().get<MeetingScreenIds>().configButton;
        if (auto* config = configButton ? scene().findById(configButton) : nullptr) config->setActive(false);
    }
    auto& vision = core::MatchValues::values(client());
    vision.currentVisionDistance = vision.fullVisionDistance;
    avatar::VisionOverrides::meetingEnded(scene(), localAlive);
    kill.cooldownLeft = core::MatchValues::killCooldown(client());
    kills::holdShots(client(), kill.cooldownLeft);
    // The sabotage and the minimap react to this: the electricity comes back on its failing state.
    core::MatchEventHub::of<meetings::MeetingEnded>(client()).emit({});
    scene().destroy(gameObject());
}

}  // namespace jelly::meetings
