#include "round/start_sequence.h"

#include <string>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/hack_points.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/match_values.h"
#include "core/roles.h"
#include "core/room_rule_values.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/room_keys.h"
#include "round/match_manager.h"
#include "round/match_registry.h"
#include "round/role_assigner.h"
#include "round/role_counts.h"
#include "round/round_end.h"
#include "round/round_match_events.h"

namespace jelly::round {

namespace {

StartSequence*& slot(engine::Client& client) {
    return client.state().get<MatchRegistry>().startSequence;
}

const realtime::RealtimeClient* networkOf(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    return s ? &s->network() : nullptr;
}

}  // namespace

void StartSequence::awake() {
    registration_.claim(client(), &slot, *this);
}

void StartSequence::onEnable() {
    core::GameData::destroyAllScreens(scene(), false);
    // A second start while the countdown runs (the event received twice) starts nothing new.
    if (isRoutineRunning("counter")) return;
    drawReached_ = false;
    completePending_ = false;
    lateStartQueued_ = false;
    leftAfterDraw_ = false;
    roleWaited_ = 0;
    roleWaitOver_ = false;
    startRoutine("counter", counter());
}

std::string StartSequence::pointsToken(int i) {
    return core::HackPoints::token(i);
}

bool StartSequence::isHost() const {
    const auto* net = networkOf(client());
    return net && net->isHost();
}

bool StartSequence::isReferee() const {
    const auto* net = networkOf(client());
    return net && net->isReferee();
}

int StartSequence::roomPlayerCount() const {
    const auto* net = networkOf(client());
    return net && net->room() ? net->room()->playerCount() : 0;
}

void StartSequence::play(engine::ObjectId id, const std::string& clip) {
    if (auto* o = id ? scene().findById(id) : nullptr)
        if (auto* clips = o->getComponent<engine::ClipPlayer>()) clips->play(clip);
}

void StartSequence::setActive(engine::ObjectId id, bool active) {
    if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(active);
}

void StartSequence::setText(engine::ObjectId id, const std::string& text) {
    if (auto* o = id ? scene().findById(id) : nullptr)
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

engine::Routine StartSequence::counter() {
    const int startCount = roomPlayerCount();
    if (isHost()) play(phoneAnimation, "Hide_Start");
    play(playersPanel, "hide_public_data");
    play(roomData, "hide_public_data");

    for (int i = totalCounter; i > 0; --i) {
        auto* at = spawnNumber ? scene().findById(spawnNumber) : nullptr;
        auto* number = scene().instantiate(numberTemplate, at ? at->position() : engine::Vec3{},
                                           at ? at->rotationZ() : 0.0f, &gameObject());
        const engine::ObjectId numberId = number ? number->id() : 0;
        if (number) {
            if (auto* img = number->getComponent<engine::Image>())
                if (i - 1 < static_cast<int>(numberSprites.size()))
                    img->sprite = numberSprites[static_cast<size_t>(i - 1)];
            if (auto* place = at ? at->getComponent<engine::RectTransform>() : nullptr)
                if (auto* rect = number->getComponent<engine::RectTransform>())
                    rect->anchoredPosition = place->anchoredPosition;
        }
        co_await engine::wait(core::CoreTunables::counterShow);
        play(numberId, "Counter_Destroy");
        co_await engine::wait(core::CoreTunables::counterVanish);
        if (auto* n = numberId ? scene().findById(numberId) : nullptr) scene().destroy(*n);

        if (isReferee() && roomPlayerCount() != startCount) {
            core::send(client(), protocol::ResetStart{});
            abortStart();
            co_return;
        }
    }

    drawRoles();
    core::GameData::statics(client()).gameState = core::GameStates::Waiting;
    co_await engine::wait(core::CoreTunables::drawSettle);

    startRoutine("ShowRoles", showRoles());
    core::GameData::destroyAllScreens(scene(), false);
    setActive(vs, true);
    play(versusAnimation, versusClip);
    if (auto* o = audioSource ? scene().findById(audioSource) : nullptr)
        if (auto* sound = o->getComponent<engine::SoundSource>()) sound->playOneShot(suspense);
    core::MatchEventHub::of<round::CooldownsStarted>(client()).emit(
        {core::MatchValues::killCooldown(client())});
    core::GameData::statics(client()).callCooldownLeft = core::MatchValues::callCooldown(client());
}

void StartSequence::drawRoles() {
    drawReached_ = true;
    const auto counts = RoleCounts::forRoom(roomPlayerCount(), client().state().get<core::RoomRuleValues>());
    if (roleAssigner) roleAssigner->dealRoles(counts.deserters, counts.detective, counts.innocents);
}

void StartSequence::playerLeft() {
    if (drawReached_) leftAfterDraw_ = true;
}

void StartSequence::hostTookOver() {
    if (!gameObject().activeInHierarchy() || !drawReached_ || !roleAssigner) return;
    // The old host's role events all came before the service reported it gone, so a client that has no role
    // by now was never drawn for: the old host left before its draw.
    if (roleAssigner->roleApplied()) return;
    client().log().info("The new host makes the role draw the old host left undone");
    drawRoles();
}

std::optional<int> StartSequence::ownRole() const {
    if (roleAssigner) return roleAssigner->ownRole();
    // A start screen without the role component reads the property as it stands.
    const auto* net = networkOf(client());
    return net ? core::knownRole(client(), net->localActor()) : std::nullopt;
}

engine::Routine StartSequence::showRoles() {
    bool first = true;
    while (core::GameData::statics(client()).gameState == core::GameStates::Waiting) {
        if (!first) core::GameData::destroyAllScreens(scene(), false);
        first = false;
        showRolesPass();
        if (completePending_ && !lateStartQueued_) {
            if (ownRole()) {
                // The late role's card has just been shown; it stays up a moment before play begins.
                lateStartQueued_ = true;
                invoke("completedStart", core::CoreTunables::lateRoleShow, [this] { completedStart(); });
            } else if ((roleWaited_ += core::CoreTunables::revealTick) >= core::CoreTunables::roleWaitLimit) {
                // A draw that never named this player leaves it the innocent, which is what the referee
                // counts it as.
                client().log().warning("No role came for this player; it plays the innocent");
                if (const auto* n = networkOf(client()))
                    core::KnownRoles::of(client()).learn(n->localActor(), core::Roles::Innocent);
                lateStartQueued_ = true;
                roleWaitOver_ = true;
                invoke("completedStart", 0, [this] { completedStart(); });
            }
        }
        co_await engine::wait(core::CoreTunables::revealTick);
    }
}

void StartSequence::showRolesPass() {
    const auto* net = networkOf(client());
    if (!net) return;
    // The referee's counts: they name nobody, and every client gets them.
    const auto& told = core::KnownRoles::of(client()).counts();
    const int count[3] = {told.deserters, told.detectives, told.innocents};
    // The card shows only a role drawn for this round: the property may still hold the last round's role or
    // the avatar's innocent default until the host's role event arrives.
    const std::optional<int> mine = ownRole();
    const int language = client().localization().selected();
    if (language == 0 || language == 1) {
        const bool spanish = language == 1;
        std::string d = std::to_string(count[core::Roles::Deserter]) + " IMPOSTOR";
        if (count[core::Roles::Deserter] > 1) d += spanish ? "ES" : "S";
        setText(deserters, d);
        setText(detective, std::to_string(count[core::Roles::Detective]) + " DETECTIVE");
        setText(innocents, std::to_string(count[core::Roles::Detective] + count[core::Roles::Innocent]) +
                               (spanish ? " INNOCENTES" : " INNOCENTS"));
    }
    setActive(deserterRoleCard, false);
    setActive(detectiveRoleCard, false);
    setActive(innocentRoleCard, false);
    if (!mine || *mine < 0 || *mine > 2) return;
    auto& rules = client().state().get<core::RoomRuleValues>();
    auto& s = core::GameData::statics(client());
    const std::string before = s.hackPoints;
    if (*mine == core::Roles::Deserter) {
        setActive(deserterRoleCard, true);
        s.hackPoints = pointsToken(rules.whole("deserterpoints"));
    } else if (*mine == core::Roles::Detective) {
        setActive(detectiveRoleCard, true);
        s.hackPoints = pointsToken(rules.whole("detectivepoints"));
    } else {
        setActive(innocentRoleCard, true);
    }
    if (s.hackPoints != before)
        core::MatchEventHub::of<core::HackPointsChanged>(client()).emit(
            {core::HackPoints::count(s.hackPoints)});
}

void StartSequence::completedStart() {
    // The referee plays no role; its round starts with the versus animation's end.
    if (!ownRole() && !roleWaitOver_ && !isReferee()) {
        // Revealing now would show the innocent card and draw innocent tasks for whatever role comes later.
        if (!completePending_)
            client().log().info("The versus animation ended before the role came; play waits");
        completePending_ = true;
        return;
    }
    auto& s = core::GameData::statics(client());
    auto* mgr = client().state().get<MatchRegistry>().matchManager;
    if (s.gameData) setActive(s.gameData->ghostVision, false);
    s.gameState = core::GameStates::Playing;
    play(initialDoor, doorClip);
    setActive(unstartedPhoneScreen, false);
    setActive(unstartedScreen, false);
    round::RoundStarted started;
    if (mgr) {
        started.localAvatar = mgr->localAvatar();
        // The kill trigger opens on the first avatar in id order.
        for (const auto& n : mgr->networkedObjects())
            if (n.viewId >= 10 && n.object) {
                started.triggerAvatar = n.object;
                break;
            }
    }
    const auto* net = networkOf(client());
    if (net)
        for (const auto* p : net->players()) started.players.push_back(p->actorNumber);
    const auto& rules = client().state().get<core::RoomRuleValues>();
    for (const auto& setting : protocol::kRoomSettings)
        started.settings.emplace_back(std::string(setting.key), rules.value(std::string(setting.key)));
    core::MatchEventHub::of<round::RoundStarted>(client()).emit(started);
    if (const auto* me = net ? net->localPlayer() : nullptr)
        if (const auto role = core::knownRole(client(), me->actorNumber); role && *role >= 0)
            core::MatchEventHub::of<round::RoleKnown>(client()).emit({me->actorNumber, *role});
    auto* bar = progressBar ? scene().findById(progressBar) : nullptr;
    auto* barClips = bar ? bar->getComponent<engine::ClipPlayer>() : nullptr;
    if (barClips && barClips->hasClip("Show_progress_bar"))
        barClips->play("Show_progress_bar");
    else if (bar)
        // Without the show clip the bar is asked by name, as the clip's event would.
        bar->sendMessage("OnShow");
    setActive(minimapScreen, true);
    // A leaver during the reveal may have been the only deserter. The test waits a moment, so that the roles
    // the host counts by are the ones this round's draw gave, not the innocent every avatar published at
    // first.
    if (leftAfterDraw_)
        if (auto* o = s.roundEndObject ? scene().findById(s.roundEndObject) : nullptr)
            if (auto* ending = o->getComponent<RoundEnd>())
                ending->retestAfter(core::CoreTunables::leaverRetest);
    // Last: deactivating the start screen stops this component's routines, the reveal among them.
    gameObject().setActive(false);
}

void StartSequence::abortStart() {
    if (auto* o = startControl ? scene().findById(startControl) : nullptr) {
        if (auto* img = o->getComponent<engine::Image>())
            img->color.a = core::CoreTunables::startControlAlpha;
        if (auto* button = o->getComponent<engine::Button>()) button->interactable = false;
    }
    if (isHost()) {
        play(phoneAnimation, "Show_smarthb");
        if (auto* s = session::GameSession::of(client())) {
            s->network().setRoomVisible(true);
            s->network().setRoomOpen(true);
        }
    }
    play(roomData, "show_user_data");
    play(playersPanel, "show_public_data");
    stopRoutine("counter");
    gameObject().setActive(false);
}

}  // namespace jelly::round
