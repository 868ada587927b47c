#include "round/match_manager.h"

#include <string>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/screen_guards.h"
#include "core/spawn_points.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/realtime/message_kind.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/view_ids.h"
#include "round/match_registry.h"
#include "round/round_end.h"
#include "round/round_match_events.h"
#include "round/start_sequence.h"

namespace jelly::round {

namespace {

MatchManager*& slot(engine::Client& client) {
    return client.state().get<MatchRegistry>().matchManager;
}

constexpr const char* kLobbyScene = "Rooms";
constexpr const char* kExitPrefix = "Disconnected from server.\nReason: ";

using protocol::intProperty;

}  // namespace

void MatchManager::awake() {
    session_ = session::GameSession::of(client());
    auto& s = core::GameData::statics(client());
    if (s.gameState == core::GameStates::Waiting && s.gameData)
        if (auto* ghost = scene().findById(s.gameData->ghostVision)) ghost->setActive(true);

    registration_.claim(client(), &slot, *this);
    client().state().get<MatchRegistry>().phonePanel = phonePanel;
    fillSpawnPoints();
    registerRoutes();

    if (!session_) {
        client().log().info("The match scene runs without a network; the match manager stays idle");
        return;
    }
    if (session_->network().inRoom()) {
        setPhoneShown(session_->network().isHost());
        // One frame later, so that every object of the scene has woken before the avatar appears.
        invoke("StartRoom", 0, [this] { startRoom(); });
        startRoutine("connectionWatch", connectionWatch());
    } else {
        exitRoomWith("unknown");
    }
}

void MatchManager::onEnable() {
    if (session_ && !listening_) {
        session_->network().addListener(*this);
        listening_ = true;
    }
}

void MatchManager::onDisable() {
    if (session_ && listening_) {
        session_->network().removeListener(*this);
        listening_ = false;
    }
}

void MatchManager::onDestroy() {
    onDisable();
    routes_.clear();
    registration_.release();
}

void MatchManager::fillSpawnPoints() {
    auto& points = client().state().get<core::SpawnPoints>().spawn;
    auto* spawner = scene().find("Spawner");
    if (!spawner) return;
    for (int i = 0; i < core::CoreTunables::spawnSlotCount; ++i)
        if (auto* p = spawner->findChild("CSpawn" + std::to_string(i + 1)))
            points[static_cast<size_t>(i)] = p->position();
}

void MatchManager::setPhoneShown(bool shown) {
    if (auto* phone = phonePanel ? scene().findById(phonePanel) : nullptr) phone->setActive(shown);
}

void MatchManager::startRoom() {
    if (!session_ || !session_->network().inRoom()) return;
    auto& net = session_->network();
    // The referee judges the round and plays no part in it.
    if (!net.localPlayer()) return;
    std::set<std::int32_t> held;
    for (const auto* p : net.players())
        if (auto slot = intProperty(*p, protocol::PlayerKeys::SpawnID)) held.insert(*slot);
    int b = 0;
    while (b < core::CoreTunables::spawnSlotCount && held.count(b)) ++b;
    // Ten held slots leave b at 10, one past the slots; the first point is used then.
    if (b >= core::CoreTunables::spawnSlotCount) b = 0;
    const auto& points = client().state().get<core::SpawnPoints>().spawn;
    if (auto* view = session_->instantiate(playerTemplate)) {
        view->gameObject().setPosition(points[static_cast<size_t>(b)]);
        view->gameObject().setRotationZ(0);
    } else {
        client().log().error("The local avatar could not be created from \"" + playerTemplate + "\"");
    }
    if (net.isHost()) {
        net.setRoomOpen(true);
        net.setRoomVisible(true);
    }
}

void MatchManager::hostStart() {
    if (!session_ || !session_->network().isHost()) return;
    auto& net = session_->network();
    for (const auto* p : net.players()) {
        auto viewId = intProperty(*p, protocol::PlayerKeys::ViewID);
        if (!(viewId && objectOf(*viewId))) net.removePlayer(p->actorNumber);
    }
    net.setRoomOpen(false);
    net.setRoomVisible(false);
    showStartScreen();
    core::send(client(), protocol::StartMatch{});
}

bool MatchManager::playersStillInRoom(int check) const {
    const auto* room = session_ ? session_->network().room() : nullptr;
    return room && room->playerCount() == check;
}

void MatchManager::showStartScreen() {
    if (auto* o = startScreen ? scene().findById(startScreen) : nullptr) o->setActive(true);
}

RoundEnd* MatchManager::roundEnd() const {
    auto id = core::GameData::statics(client()).roundEndObject;
    auto* o = id ? scene().findById(id) : nullptr;
    return o ? o->getComponent<RoundEnd>() : nullptr;
}

StartSequence* MatchManager::startingComponent() const {
    // The start screen sits inactive until the first start, so its component is reached through the object.
    auto* o = startScreen ? scene().findById(startScreen) : nullptr;
    return o ? o->getComponent<StartSequence>() : nullptr;
}

void MatchManager::onPlayerLeftRoom(const realtime::Player& player) {
    core::MatchEventHub::of<round::PlayerLeft>(client()).emit({player.actorNumber});
    if (core::GameData::statics(client()).gameState == core::GameStates::RoundOver) return;
    handleLeaver(player);
}

void MatchManager::onRemovedFromRoom(const std::string& cause) {
    // A kicked player goes back by the lobby's own way, which tells it when it tries to come back.
    if (cause == realtime::kRemovedByHost) return;
    exitRoomWith(cause);
}

void MatchManager::onHostSwitched(const realtime::Player& newHost) {
    if (newHost.isLocal) takeOverHostSteps();
}

void MatchManager::takeOverHostSteps() {
    // The service reports the leaver before it names the new host, so what the leaver's departure asked of
    // the host ran while nobody was host; it runs again here.
    const auto state = core::GameData::statics(client()).gameState;
    client().log().info("This client is the host now");
    if (state == core::GameStates::Waiting) {
        // The start control follows the host; a start sequence under way may owe a draw.
        setPhoneShown(true);
        if (auto* start = startingComponent()) start->hostTookOver();
    } else if (state == core::GameStates::Playing || state == core::GameStates::Meeting) {
        if (auto* ending = roundEnd()) ending->checkRoundEnd();
    } else if (state == core::GameStates::RoundOver) {
        if (auto* ending = roundEnd()) ending->hostTookOver();
    }
}

void MatchManager::handleLeaver(const realtime::Player& otherPlayer) {
    if (!leaversHandled_.insert(otherPlayer.actorNumber).second) return;
    auto& s = core::GameData::statics(client());
    // A nickname is shown as the player wrote it: no tag in it is read.
    core::MatchEventHub::of<core::NoticeRaised>(client()).emit(
        {engine::Text::literal(otherPlayer.nickname) + " HA SALIDO DE LA PARTIDA", -1});
    const int slot = intProperty(otherPlayer, protocol::PlayerKeys::SpawnID).value_or(-1);
    if (s.gameState == core::GameStates::Playing || s.gameState == core::GameStates::Meeting) {
        // The bar takes the leaver's steps out of its total; then the host checks whether the round is over.
        core::MatchEventHub::of<round::PlayerLeftPlay>(client()).emit({otherPlayer.actorNumber});
        if (auto* ending = roundEnd()) ending->checkRoundEnd();
    }
    if (slot != -1 && s.gameState == core::GameStates::Meeting)
        if (auto* voting = scene().findWithTag(std::string(core::ScreenTags::MeetingScreen)))
            if (auto* seat = voting->findChild(std::to_string(slot + 1))) {
                if (auto* area = seat->getComponent<engine::Collider>()) area->setEnabled(false);
                if (auto* voter = seat->findChild("votador")) scene().destroy(*voter);
            }
    if (s.gameState == core::GameStates::Waiting)
        if (auto* start = startingComponent()) start->playerLeft();
    if (s.gameState == core::GameStates::Waiting && session_ && session_->network().isHost())
        setPhoneShown(true);
}

engine::Routine MatchManager::connectionWatch() {
    co_await engine::wait(core::CoreTunables::connectionWatch);
    for (;;) {
        if (core::GameData::statics(client()).gameState != core::GameStates::Waiting) co_return;
        if (!session_->network().isConnected() && isMyFault) exitRoomWith("unknown");
        co_await engine::wait(core::CoreTunables::connectionWatch);
    }
}

void MatchManager::exitRoomWith(const std::string& cause) {
    if (leaving_) return;
    leaving_ = true;
    startRoutine("ExitRoomMethod", exitRoom(cause));
}

engine::Routine MatchManager::exitRoom(std::string cause) {
    if (session_) {
        followHostSceneLoads(true);
        session_->network().disconnect();
        while (session_->network().isConnected()) co_await engine::nextFrame();
    }
    const std::string message = kExitPrefix + cause;
    auto& client = this->client();
    client.state().get<MatchRegistry>().lastExitMessage = message;
    client.log().info(message);
    if (!client.loadScene(kLobbyScene)) client.log().error("The lobby scene \"Rooms\" is not registered");
    // The error window belongs to the lobby, which outlives this scene.
    core::MatchEventHub::of<core::LeftToLobby>(client).emit({message});
}

void MatchManager::followHostSceneLoads(bool follow) {
    if (session_) session_->network().setFollowHostScene(follow);
}

std::optional<int> MatchManager::localViewId() const {
    const auto* me = session_ ? session_->network().localPlayer() : nullptr;
    if (!me) return std::nullopt;
    return intProperty(*me, protocol::PlayerKeys::ViewID);
}

std::vector<core::NetworkedObject> MatchManager::networkedObjects() const {
    std::vector<core::NetworkedObject> out;
    if (!session_) return out;
    for (const auto& [id, obj] : session_->network().objects())
        if (auto* view = session_->view(id)) out.push_back({id, &view->gameObject()});
    return out;
}

engine::GameObject* MatchManager::objectOf(int viewId) const {
    auto* view = session_ ? session_->view(viewId) : nullptr;
    return view && !view->gameObject().isBeingDestroyed() ? &view->gameObject() : nullptr;
}

engine::GameObject* MatchManager::localAvatar() const {
    auto id = localViewId();
    return id ? objectOf(*id) : nullptr;
}

}  // namespace jelly::round
