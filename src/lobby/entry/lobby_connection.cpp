#include "lobby/entry/lobby_connection.h"

#include "lobby/entry/entry_texts.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/error_reporter.h"
#include "lobby/entry/game_settings.h"
#include "lobby/entry/loading.h"
#include "lobby/entry/lobby_network.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

namespace {

LobbyConnection*& slot(engine::Client& client) {
    return client.state().get<LobbyConnection::Statics>().lobbyConnection;
}

constexpr const char* kTryTcp = "TestConnection";
constexpr const char* kReportUnreachable = "TestConnection2";
constexpr const char* kRetry = "_ConnectionRetry";
constexpr const char* kCloseLoading = "closeLoading";
}  // namespace

LobbyConnection* LobbyConnection::lobbyConnection(engine::Client& client) {
    return client.state().get<Statics>().lobbyConnection;
}

void LobbyConnection::showBlackScreen(engine::Scene& scene) {
    scene.instantiate(scene.client().state().get<Statics>().blackScreenTemplate);
}

realtime::RealtimeClient* LobbyConnection::network() const {
    return networkOf(client());
}

void LobbyConnection::onEnable() {
    listening_.listen(client(), *this, true);
}

void LobbyConnection::onDisable() {
    listening_.listen(client(), *this, false);
}

void LobbyConnection::start() {
    auto& statics = client().state().get<Statics>();
    registration_.claim(client(), &slot, *this);
    statics.blackScreenTemplate = blackScreenTemplate;
    invoke(kCloseLoading, EntryTunables::closeLoadingSeconds, [this] { closeLoading(); });

    realtime::RealtimeClient* n = network();
    if (!n) {
        client().log().error("The lobby has no network session; nothing to connect.");
        return;
    }
    if (n->isConnected()) {
        // Back from a match: the connection is still there.
        if (n->inLobby())
            closeLoadingScreen();
        else
            joinLobbyOnce();
        return;
    }
    n->setFollowHostScene(true);
    auto& settings = client().state().get<GameSettings>();
    settings.nickname = client().settings().getString("Name", EntryTunables::defaultNickname);
    attempt(*n, realtime::Protocol::Udp);
    invoke(kTryTcp, EntryTunables::udpAttemptSeconds, [this] { tryTcp(); });
}

bool LobbyConnection::attempt(realtime::RealtimeClient& n, realtime::Protocol protocol) {
    const auto& settings = client().state().get<GameSettings>();
    if (n.connect(settings.gameVersion(), settings.nickname, protocol)) return true;
    client().log().info(protocol == realtime::Protocol::Udp ? "No UDP connection could be opened."
                                                            : "No TCP connection could be opened.");
    return false;
}

void LobbyConnection::closeLoading() {
    if (EntryTunables::closesLoadingEarly) closeLoadingScreen();
}

void LobbyConnection::tryTcp() {
    realtime::RealtimeClient* n = network();
    if (!n || n->isConnected()) return;
    // The UDP attempt may still be waiting for an answer; the TCP attempt needs the connection slot.
    droppingAttempt_ = true;
    n->disconnect();
    // A new connection takes the place of the dropped one before its end is ever reported.
    if (attempt(*n, realtime::Protocol::Tcp)) droppingAttempt_ = false;
    invoke(kReportUnreachable, EntryTunables::tcpAttemptSeconds, [this] { reportUnreachable(); });
}

void LobbyConnection::reportUnreachable() {
    realtime::RealtimeClient* n = network();
    if (!n || n->isConnected()) return;
    closeLoadingScreen();
    ErrorReporter::showError(
        scene(), client().localization().pick(EntryTexts::cannotConnectEn, EntryTexts::cannotConnectEs));
}

void LobbyConnection::retryConnection(bool instant) {
    if (instant)
        attemptNow();
    else
        invoke(kRetry, EntryTunables::retryDelaySeconds, [this] { attemptNow(); });
}

void LobbyConnection::attemptNow() {
    realtime::RealtimeClient* n = network();
    if (!n || n->isConnected()) return;
    // One timeline of attempts at a time: a retry replaces the checks of the attempt it follows.
    cancelInvoke(kTryTcp);
    cancelInvoke(kReportUnreachable);
    n->setFollowHostScene(true);
    attempt(*n, realtime::Protocol::Udp);
    invoke(kTryTcp, EntryTunables::udpAttemptSeconds, [this] { tryTcp(); });
}

void LobbyConnection::closeLoadingScreen() {
    engine::GameObject* screen = scene().findById(loading);
    if (!screen) return;
    if (auto* l = screen->getComponent<Loading>()) l->startClosing();
}

void LobbyConnection::joinLobbyOnce() {
    realtime::RealtimeClient* n = network();
    if (!n || n->inLobby() || lobbyRequested_) return;
    lobbyRequested_ = true;
    n->joinLobby(customLobby);
}

void LobbyConnection::onConnected() {
    droppingAttempt_ = false;
    lobbyRequested_ = false;
    joinLobbyOnce();
}

void LobbyConnection::onJoinedLobby() {
    lobbyRequested_ = false;
    closeLoadingScreen();
}

void LobbyConnection::onDisconnected(realtime::DisconnectCause cause) {
    lobbyRequested_ = false;
    if (droppingAttempt_ && cause == realtime::DisconnectCause::DisconnectByClientLogic) {
        droppingAttempt_ = false;
        return;
    }
    if (cause == realtime::DisconnectCause::OtherProtocolVersion) {
        // Trying again cannot help: only an update of the game can, so the attempts still planned are
        // dropped.
        cancelInvoke(kTryTcp);
        cancelInvoke(kReportUnreachable);
        client().log().error("The server refused this client: it speaks another protocol version.");
        ErrorReporter::showError(
            scene(), client().localization().pick(EntryTexts::otherVersionEn, EntryTexts::otherVersionEs));
        return;
    }
    const std::string name(realtime::disconnectCauseName(cause));
    ErrorReporter::showError(scene(),
                             client().localization().pick(std::string(EntryTexts::disconnectedEn) + name,
                                                          std::string(EntryTexts::disconnectedEs) + name));
    retryConnection(false);
}

}  // namespace jelly::lobby
