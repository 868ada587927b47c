#include "lobby/entry/lobby_connection.h"

#include "lobby/entry/entry_texts.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/game_settings.h"
#include "lobby/entry/loading.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/error_reporter.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

namespace {

ConnectionTest*& slot(engine::Client& client) {
    return client.state().get<ConnectionTest::Statics>().connectionTest;
}

constexpr const char* kTestConnection = "TestConnection";
constexpr const char* kTestConnection2 = "TestConnection2";
constexpr const char* kRetry = "_ConnectionRetry";
constexpr const char* kCloseLoading = "closeLoading";
}  // namespace

ConnectionTest* ConnectionTest::connectionTest(engine::Client& client) {
    return client.state().get<Statics>().connectionTest;
}

void ConnectionTest::showJoinBlack(engine::Scene& scene) {
    scene.instantiate(scene.client().state().get<Statics>().blackScreenTemplate);
}

realtime::RealtimeClient* ConnectionTest::network() const {
    return networkOf(client());
}

void ConnectionTest::onEnable() {
    listening_.listen(client(), *this, true);
}

void ConnectionTest::onDisable() {
    listening_.listen(client(), *this, false);
}

void ConnectionTest::start() {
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
    settings.NickName = client().settings().getString("Name", EntryTunables::defaultNickname);
    attempt(*n, realtime::Protocol::Udp);
    invoke(kTestConnection, EntryTunables::udpAttemptSeconds, [this] { TestConnection(); });
}

bool ConnectionTest::attempt(realtime::RealtimeClient& n, realtime::Protocol protocol) {
    const auto& settings = client().state().get<GameSettings>();
    if (n.connect(settings.GameVersion(), settings.NickName, protocol)) return true;
    client().log().info(protocol == realtime::Protocol::Udp ? "No UDP connection could be opened."
                                                            : "No TCP connection could be opened.");
    return false;
}

void ConnectionTest::closeLoading() {
    if (EntryTunables::closesLoadingEarly) closeLoadingScreen();
}

void ConnectionTest::TestConnection() {
    realtime::RealtimeClient* n = network();
    if (!n || n->isConnected()) return;
    // The UDP attempt may still be waiting for an answer; the TCP attempt needs the connection slot.
    droppingAttempt_ = true;
    n->disconnect();
    // A new connection takes the place of the dropped one before its end is ever reported.
    if (attempt(*n, realtime::Protocol::Tcp)) droppingAttempt_ = false;
    invoke(kTestConnection2, EntryTunables::tcpAttemptSeconds, [this] { TestConnection2(); });
}

void ConnectionTest::TestConnection2() {
    realtime::RealtimeClient* n = network();
    if (!n || n->isConnected()) return;
    closeLoadingScreen();
    ShowError::showError(
        scene(), client().localization().pick(EntryTexts::cannotConnectEn, EntryTexts::cannotConnectEs));
}

void ConnectionTest::ConnectionRetry(bool instant) {
    if (instant)
        _ConnectionRetry();
    else
        invoke(kRetry, EntryTunables::retryDelaySeconds, [this] { _ConnectionRetry(); });
}

void ConnectionTest::_ConnectionRetry() {
    realtime::RealtimeClient* n = network();
    if (!n || n->isConnected()) return;
    // One timeline of attempts at a time: a retry replaces the checks of the attempt it follows.
    cancelInvoke(kTestConnection);
    cancelInvoke(kTestConnection2);
    n->setFollowHostScene(true);
    attempt(*n, realtime::Protocol::Udp);
    invoke(kTestConnection, EntryTunables::udpAttemptSeconds, [this] { TestConnection(); });
}

void ConnectionTest::closeLoadingScreen() {
    engine::GameObject* screen = scene().findById(loading);
    if (!screen) return;
    if (auto* l = screen->getComponent<Loading>()) l->notLoading();
}

void ConnectionTest::joinLobbyOnce() {
    realtime::RealtimeClient* n = network();
    if (!n || n->inLobby() || lobbyRequested_) return;
    lobbyRequested_ = true;
    n->joinLobby(customLobby);
}

void ConnectionTest::onConnected() {
    droppingAttempt_ = false;
    lobbyRequested_ = false;
    joinLobbyOnce();
}

void ConnectionTest::onJoinedLobby() {
    lobbyRequested_ = false;
    closeLoadingScreen();
}

void ConnectionTest::onDisconnected(realtime::DisconnectCause cause) {
    lobbyRequested_ = false;
    if (droppingAttempt_ && cause == realtime::DisconnectCause::DisconnectByClientLogic) {
        droppingAttempt_ = false;
        return;
    }
    const std::string name(realtime::disconnectCauseName(cause));
    ShowError::showError(scene(),
                         client().localization().pick(std::string(EntryTexts::disconnectedEn) + name,
                                                      std::string(EntryTexts::disconnectedEs) + name));
    ConnectionRetry(false);
}

}  // namespace jelly::lobby
