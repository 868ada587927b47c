#include "round/round_end.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/alive_status.h"
#include "core/core_tunables.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/match_scenes.h"
#include "core/match_values.h"
#include "core/roles.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"
#include "protocol/event_code.h"
#include "protocol/event_codes.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/view_ids.h"
#include "round/result_slot.h"
#include "round/role_assigner.h"
#include "round/round_match_events.h"
#include "round/round_screen_ids.h"

namespace jelly::round {

namespace {

constexpr int kFirstAvatarId = 10;

using protocol::intProperty;

void fill(ResultSlot& slot, const realtime::Player& p) {
    slot.name = p.nickname;
    slot.colorSelected = protocol::intProperty(p, protocol::PlayerKeys::MyColor).value_or(slot.colorSelected);
    slot.headIndex = protocol::intProperty(p, protocol::PlayerKeys::MyHead).value_or(slot.headIndex);
    slot.hatIndex = protocol::intProperty(p, protocol::PlayerKeys::MyHat).value_or(slot.hatIndex);
}

}  // namespace

void RoundEnd::awake() {
    session_ = session::GameSession::of(client());
    // The progress bar's calls reach the round end by name.
    onMessage("WIN_ROUND", [this] { showWin(); });
    onMessage("LOSE_ROUND", [this] { showLoss(); });
    onMessage("ReloadGame", [this] { reloadMatch(); });
    // Only the host sends these; the router has refused them from anybody else.
    auto& router = core::EventRouter::of(client());
    routes_.push_back(
        router.on<protocol::RoundWon>([this](const protocol::RoundWon&, std::int32_t) { showWin(); }));
    // The host sends this loss only when the teleport alarm ran out.
    routes_.push_back(router.on<protocol::RoundLost>([this](const protocol::RoundLost&, std::int32_t) {
        teleportAlarm_ = true;
        showLoss();
    }));
    routes_.push_back(router.on<protocol::TeleportLoss>([this](const protocol::TeleportLoss&, std::int32_t) {
        teleportAlarm_ = true;
        showLoss();
    }));
    // Every counted death may end the round; the host checks.
    routes_.push_back(core::MatchEventHub::of<core::DeathCounted>(client()).subscribe(
        [this](const core::DeathCounted&) { checkRoundEnd(); }));
}

void RoundEnd::onDestroy() {
    routes_.clear();
}

void RoundEnd::decidedBy(std::string_view reason) {
    if (reason_.empty()) reason_ = std::string(reason);
}

bool RoundEnd::isReferee() const {
    return session_ && session_->network().isReferee();
}

void RoundEnd::checkRoundEnd() {
    if (!isReferee()) return;
    auto& net = session_->network();
    const auto& known = core::KnownRoles::of(client());
    // The referee counts by its draw. A host that took the room over mid-round has none: it counts by the
    // referee's role counts, less the deserters whose ejection showed them dead.
    const bool drew = !known.draw().empty();
    int d = 0, o = 0, deadDeserters = 0;
    for (const auto& [id, object] : net.objects()) {
        if (id < kFirstAvatarId) continue;
        auto* view = session_->view(id);
        auto* alive = view ? view->gameObject().getComponent<core::AliveStatus>() : nullptr;
        const auto* player = view ? net.player(view->creatorActor()) : nullptr;
        if (!alive || !player) continue;
        if (!alive->isPlayerAliveNow()) {
            if (core::knownRole(client(), player->actorNumber) == core::Roles::Deserter) ++deadDeserters;
            continue;
        }
        if (drew && core::drawnRole(client(), player->actorNumber) == core::Roles::Deserter)
            ++d;
        else
            ++o;
    }
    if (!drew) {
        d = std::clamp(known.counts().deserters - deadDeserters, 0, o);
        o -= d;
    }
    if (d >= 1 && d >= o) {
        decidedBy("deserters_majority");
        callOnBar(false);
    } else if (d == 0) {
        decidedBy("no_deserters");
        callOnBar(true);
    }
}

void RoundEnd::callOnBar(bool innocentsWin) {
    // The result screen shows every role: they reach everybody before the end does.
    RoleAssigner::revealAll(client());
    if (auto* bar = session_ ? session_->view(protocol::ViewIds::ProgressBar) : nullptr) {
        auto& router = core::EventRouter::of(client());
        if (innocentsWin)
            router.call(*bar, protocol::WinByProgressBar{});
        else
            router.call(*bar, protocol::LoseByProgressBar{});
        return;
    }
    // A scene without the bar still ends its round here.
    if (innocentsWin)
        showWin();
    else
        showLoss();
}

void RoundEnd::showWin() {
    endRound(winScreenTemplate, winSound, false, "win");
}

void RoundEnd::showLoss() {
    endRound(loseScreenTemplate, loseSound, true, "lose");
}

std::string RoundEnd::reasonFor(std::string_view result) const {
    if (!isReferee()) return {};
    if (!reason_.empty()) return reason_;
    // A loss nobody decided by count while the teleport system is broken is the alarm's.
    if (result == "lose" && core::GameData::statics(client()).teleportFailing) return "teleport_alarm";
    return result == "lose" ? "deserters_majority" : "no_deserters";
}

std::string RoundEnd::shownReason(std::string_view result) const {
    if (isReferee()) return reasonFor(result);
    if (result == "lose") return teleportAlarm_ ? "teleport_alarm" : "deserters_majority";
    return tasksDone && tasksDone() ? "tasks" : "no_deserters";
}

std::string RoundEnd::reasonLine(std::string_view reason, bool spanish) {
    struct Line {
        std::string_view reason, english, spanish;
    };
    static constexpr Line kLines[] = {
        {"tasks", "All tasks done", "Todas las tareas hechas"},
        {"no_deserters", "The impostors were ejected", "Los impostores fueron expulsados"},
        {"deserters_majority", "The impostors took over", "Los impostores tomaron el control"},
        {"teleport_alarm", "The teleport system was not repaired",
         "El sistema de teletransporte no fue reparado"},
    };
    for (const auto& l : kLines)
        if (l.reason == reason) return std::string(spanish ? l.spanish : l.english);
    return {};
}

void RoundEnd::endRound(const std::string& screenTemplate, const std::string& sound, bool closeScreens,
                        std::string_view result) {
    auto& s = core::GameData::statics(client());
    if (endRoundCalled_ || (s.gameData && !s.gameData->stillInGame)) return;
    endRoundCalled_ = true;
    if (session_) session_->network().setFollowHostScene(true);
    if (closeScreens) core::GameData::destroyAllScreens(scene(), false);
    auto* screen = scene().instantiate(screenTemplate);
    if (!screen) {
        client().log().error("No result screen template \"" + screenTemplate + "\"");
        return;
    }
    if (auto* source = gameObject().getComponent<engine::SoundSource>()) source->playOneShot(sound);
    if (auto* line = screen->findChild(std::string(reasonText)))
        if (auto* text = line->getComponent<engine::Text>())
            text->text = reasonLine(shownReason(result), client().localization().selected() == 1);
    // The referee knows what decided the end; a player's client tells what its result screen shows.
    core::MatchEventHub::of<round::RoundEnded>(client()).emit({std::string(result), shownReason(result)});
    startRoutine("PUBLISH_PLAYERS", publishPlayers(screen->id()));
}

void RoundEnd::fillSlots(engine::GameObject& screen) {
    int k = 0, m = 0;
    if (session_)
        for (const auto* p : session_->network().players()) {
            const bool deserter = core::knownRole(client(), p->actorNumber) == core::Roles::Deserter;
            const std::string slotName =
                deserter ? "Desertor_" + std::to_string(k + 1) : "Character_" + std::to_string(m + 1);
            auto* slot = screen.findChild(slotName);
            auto* look = slot ? slot->getComponent<ResultSlot>() : nullptr;
            if (!look) continue;  // no slot left for this player
            (deserter ? k : m) += 1;
            fill(*look, *p);
        }
    for (int i = k + 1; i <= core::CoreTunables::deserterSlots; ++i)
        if (auto* slot = screen.findChild("Desertor_" + std::to_string(i))) scene().destroy(*slot);
    for (int i = m + 1; i <= core::CoreTunables::characterSlots; ++i)
        if (auto* slot = screen.findChild("Character_" + std::to_string(i))) scene().destroy(*slot);
    centreRow(screen, "Desertor_", k);
    centreRow(screen, "Character_", m);
}

void RoundEnd::centreRow(engine::GameObject& screen, const std::string& prefix, int used) {
    // The row's slots stand left to right from its first; the ones in use are moved to the screen's middle.
    auto rectOf = [&](int i) -> engine::RectTransform* {
        auto* slot = screen.findChild(prefix + std::to_string(i));
        return slot ? slot->getComponent<engine::RectTransform>() : nullptr;
    };
    auto* first = rectOf(1);
    auto* last = rectOf(used);
    if (used < 1 || !first || !last) return;
    const float shift = -(first->anchoredPosition.x + last->anchoredPosition.x) / 2;
    for (int i = 1; i <= used; ++i)
        if (auto* r = rectOf(i)) r->anchoredPosition.x += shift;
}

engine::Routine RoundEnd::publishPlayers(engine::ObjectId screenId) {
    auto& s = core::GameData::statics(client());
    if (s.gameState == core::GameStates::Waiting || (s.gameData && !s.gameData->stillInGame)) co_return;
    for (const char* name : {"TPS", "MEETING_TIEMPO_RESTANTE"})
        if (auto* o = scene().find(name)) scene().destroy(*o);
    // Both sabotages end here, and every client tells the others.
    core::MatchEventHub::of<round::SabotagesEnded>(client()).emit({});
    s.gameState = core::GameStates::RoundOver;
    auto& vision = core::MatchValues::values(client());
    vision.currentVisionDistance = vision.fullVisionDistance;
    const auto ambientId = client().state().get<RoundScreenIds>().ambientAudioSource;
    if (auto* ambient = ambientId ? scene().findById(ambientId) : nullptr)
        if (auto* source = ambient->getComponent<engine::SoundSource>()) source->stop();

    auto* screen = scene().findById(screenId);
    if (!screen) co_return;
    fillSlots(*screen);
    screen->setActive(true);
    co_await engine::wait(core::CoreTunables::resultShow);
    if (auto* shown = scene().findById(screenId)) scene().destroy(*shown);
    resultOver_ = true;
    // A client whose room went with its connection has no host to take it on, and its avatar went with the
    // reload's clearing or the room: it goes back to the lobby itself.
    if (session_ && !session_->network().inRoom()) {
        if (!client().loadScene(std::string(core::MatchScenes::lobby)))
            client().log().error("The lobby scene \"Rooms\" is not registered");
        co_return;
    }
    if (isReferee()) reloadMatch();
}

void RoundEnd::hostTookOver() {
    // While the result screen still shows, its own end reloads on whoever is host then.
    if (resultOver_) reloadMatch();
}

void RoundEnd::reloadMatch() {
    if (!isReferee() || isRoutineRunning("ReloadGame")) return;
    startRoutine("ReloadGame", reloadGame());
}

engine::Routine RoundEnd::reloadGame() {
    auto& net = session_->network();
    net.setRoomOpen(true);
    net.setRoomVisible(true);
    net.setFollowHostScene(true);
    std::vector<std::pair<std::int32_t, std::int32_t>> objects;  // id and creator
    for (const auto& [id, object] : net.objects()) objects.emplace_back(id, object.creator);
    net.destroyAllObjects();
    for (const auto& [id, creator] : objects) {
        // The scene's own objects keep their ids in the next scene, so their kept calls must go too.
        net.clearKeptCalls(id);
        if (auto* view = session_->view(id)) scene().destroy(view->gameObject());
        if (id >= kFirstAvatarId)
            net.setPlayerPropertiesLocally(
                creator, {{std::string(protocol::PlayerKeys::ViewID), realtime::Value(-1)}});
    }
    net.loadScene(core::MatchScenes::passageIndex, std::string(core::MatchScenes::passage));
    co_return;
}

}  // namespace jelly::round
