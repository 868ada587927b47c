#include "meetings/voting_screen.h"

#include "avatar/vision_overrides.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/spawn_points.h"
#include "kills/kill_state.h"
#include "meetings/meeting.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_match_events.h"
#include "meetings/meeting_names.h"
#include "meetings/meeting_screen_ids.h"
#include "meetings/vote_column.h"
#include "meetings/voting_relay.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/realtime/player.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::meetings {

namespace {

void setTextsOfTag(engine::Scene& scene, std::string_view tag, bool on) {
    for (auto* o : scene.findAllWithTag(std::string(tag)))
        if (auto* t = o->getComponent<engine::Text>()) t->setEnabled(on);
}

}  // namespace

VotingScreen* VotingScreen::current(engine::Scene& scene) {
    auto* o = scene.find(std::string(MeetingNames::voteScreen));
    return o && !o->isBeingDestroyed() ? o->getComponent<VotingScreen>() : nullptr;
}

Meeting* VotingScreen::meeting() const {
    auto* o = scene().find(std::string(MeetingNames::meeting));
    return o && !o->isBeingDestroyed() ? o->getComponent<Meeting>() : nullptr;
}

engine::GameObject* VotingScreen::seat(int spawnId) const {
    if (spawnId < 0 || spawnId > 9) return nullptr;
    for (auto* c : gameObject().children())
        if (c->name() == std::to_string(spawnId + 1)) return c;
    return nullptr;
}

std::optional<int> VotingScreen::seatOf(std::int32_t avatarId) const {
    auto* a = MeetingLookup::avatar(client(), avatarId);
    if (!a) return std::nullopt;
    return MeetingLookup::intOf(client(), MeetingLookup::actorOf(*a), protocol::PlayerKeys::SpawnID);
}

void VotingScreen::showOnSeat(int spawnId, std::string_view part, bool shown) {
    auto* s = seat(spawnId);
    auto* p = s ? s->findChild(std::string(part)) : nullptr;
    if (p) p->setActive(shown);
}

void VotingScreen::openSeats() {
    std::map<int, std::int32_t> bySlot;
    for (const auto* p : MeetingLookup::players(client()))
        if (auto slot = protocol::intProperty(*p, protocol::PlayerKeys::SpawnID))
            bySlot[*slot] = p->actorNumber;
    for (int s = 0; s < 10; ++s) {
        auto* place = seat(s);
        if (!place) continue;
        auto it = bySlot.find(s);
        auto* avatar = it == bySlot.end() ? nullptr : MeetingLookup::avatarOf(client(), it->second);
        if (auto* column = place->getComponent<VoteColumn>())
            column->actor = it == bySlot.end() ? 0 : it->second;
        if (!avatar || !MeetingLookup::alive(*avatar)) {
            if (auto* area = place->getComponent<engine::Collider>()) area->setEnabled(false);
            if (auto* v = place->findChild(std::string(MeetingNames::seatJelly))) scene().destroy(*v);
            continue;
        }
        if (auto* name = place->findChild(std::string(MeetingNames::seatName)))
            if (auto* t = name->getComponent<engine::Text>())
                t->text = engine::Text::literal(MeetingLookup::nickname(client(), it->second));
        if (auto* jelly = place->findChild(std::string(MeetingNames::seatJelly)))
            if (auto colour = MeetingLookup::intOf(client(), it->second, protocol::PlayerKeys::MyColor))
                VoteColumn::tint(*jelly, *colour);
    }
}

void VotingScreen::start() {
    auto& s = core::GameData::statics(client());
    gameObject().setTag("Vote_TPS");
    // Kept by id: the timer hides the controls, and a hidden object is not found by name.
    if (auto* controls = scene().find(std::string(MeetingNames::controlsCanvas))) controlsId = controls->id();
    s.canVote = true;
    for (auto id : {s.detectiveCamera, s.cameraVision, s.securityCameraScreen})
        if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(false);
    // The kill cooldown stops with its display and starts over when the meeting ends.
    auto& kill = kills::killState(client());
    if (auto* label = kill.cooldownLabelObject ? scene().findById(kill.cooldownLabelObject) : nullptr) {
        killDisplayShown_ = label->activeSelf();
        label->setActive(false);
    }
    if (s.gameData) s.gameData->updateBodyVisibility();
    avatar::VisionOverrides::meetingStarted(scene());
    setTextsOfTag(scene(), MeetingNames::tagNames, false);
    setTextsOfTag(scene(), MeetingNames::tagNamesDead, false);
    setTextsOfTag(scene(), MeetingNames::tagNameCapsule, true);
    for (auto* body : scene().findAllWithTag(std::string(MeetingNames::tagBody)))
        body->transform().localScale = {0, 0, 1};
    for (auto* dot : scene().findAllWithTag(std::string(MeetingNames::tagDot)))
        if (auto* sprite = dot->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    for (const auto* p : MeetingLookup::players(client()))
        if (auto id = protocol::intProperty(*p, protocol::PlayerKeys::ViewID))
            actorOfView_[*id] = p->actorNumber;
    openSeats();
    auto slotOf = [this](std::int32_t actor) {
        return MeetingLookup::intOf(client(), actor, protocol::PlayerKeys::SpawnID).value_or(-1);
    };
    if (suspectID > 0) showOnSeat(slotOf(suspectID), MeetingNames::suspectMark, true);
    if (callerID > 0) showOnSeat(slotOf(callerID), MeetingNames::callerMark, true);
    if (s.gameData) {
        if (auto* chat = s.gameData->Chat ? scene().findById(s.gameData->Chat) : nullptr)
            chat->setActive(true);
        const auto configButton = client().state().get<MeetingScreenIds>().configButton;
        if (auto* config = configButton ? scene().findById(configButton) : nullptr) config->setActive(true);
    }
    core::MatchEventHub::of<core::VotingScreenChanged>(client()).emit({true});
    const auto& points = client().state().get<core::SpawnPoints>().spawn;
    for (auto* a : MeetingLookup::avatars(client()))
        if (auto slot =
                MeetingLookup::intOf(client(), MeetingLookup::actorOf(*a), protocol::PlayerKeys::SpawnID);
            slot && *slot >= 0 && static_cast<size_t>(*slot) < points.size())
            a->setPosition(engine::Vec3{points[static_cast<size_t>(*slot)].x,
                                        points[static_cast<size_t>(*slot)].y, a->position().z});
    // Votes that came before this client's screen opened (a slow gathering) are counted now.
    if (auto* relay = VotingRelay::of(scene())) relay->deliverPending(*this);
}

void VotingScreen::onDestroy() {
    core::MatchEventHub::of<core::VotingScreenChanged>(client()).emit({false});
}

void VotingScreen::disableSeats() {
    for (auto* c : gameObject().children()) {
        if (auto* area = c->getComponent<engine::Collider>()) area->setEnabled(false);
        if (auto* column = c->getComponent<VoteColumn>()) column->setEnabled(false);
    }
}

void VotingScreen::addVote(std::int32_t voter, std::int32_t voted) {
    disableSeats();
    if (auto* relay = VotingRelay::of(scene())) relay->send(protocol::CastVote{voter, voted});
}

void VotingScreen::publishMyVote(std::int32_t voter, std::int32_t voted, std::int32_t voterActor) {
    totalVotes[voter] = voted;
    actorOfView_[voter] = voterActor;
    if (auto slot = seatOf(voter)) showOnSeat(*slot, MeetingNames::check, true);
    const int alive = MeetingLookup::livingAvatars(client());
    const int remaining = alive - static_cast<int>(totalVotes.size());
    const std::string name = engine::Text::literal(MeetingLookup::nickname(client(), voterActor));
    const std::string notice = MeetingLookup::spanish(client())
                                   ? name + " HA VOTADO (" + std::to_string(remaining) + " votos restantes)"
                                   : name + " HAS VOTED (" + std::to_string(remaining) + " votes remaining)";
    core::MatchEventHub::of<core::NoticeRaised>(client()).emit({notice, voterActor});
    std::int32_t votedActor = -1;
    if (voted != -1) {
        auto it = actorOfView_.find(voted);
        votedActor = it == actorOfView_.end() ? 0 : it->second;
    }
    core::MatchEventHub::of<meetings::VoteCast>(client()).emit({voterActor, votedActor});
    if (MeetingLookup::isReferee(client()) && static_cast<int>(totalVotes.size()) >= alive) closeVoting();
}

void VotingScreen::closeVoting() {
    if (!MeetingLookup::isReferee(client()) || votingEnded || closeSent_) return;
    closeSent_ = true;
    realtime::IntMap tv(totalVotes.begin(), totalVotes.end());
    if (auto* relay = VotingRelay::of(scene())) relay->send(protocol::RevealVotes{tv});
}

void VotingScreen::hostTookOver() {
    if (ended_) return;
    // Each host step that has not happened yet is this client's now, so the meeting never hangs.
    if (!revealStarted_) {
        auto* m = meeting();
        const bool countdownOver = m && !m->discussing() && m->voteLeft <= 0;
        if (countdownOver || static_cast<int>(totalVotes.size()) >= MeetingLookup::livingAvatars(client()))
            closeVoting();
        return;
    }
    if (revealDone_ && !verdictDone_) verdict();
    if (penaltyOwed_ && !penaltyDone_) chooseRandom(penaltyVoted_);
}

}  // namespace jelly::meetings
