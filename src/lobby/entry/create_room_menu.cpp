#include "lobby/entry/create_room_menu.h"

#include "core/match_scenes.h"
#include "lobby/entry/entry_texts.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/error_reporter.h"
#include "lobby/entry/game_settings.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/room_request.h"
#include "lobby/room_creation.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/realtime/error_code.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

namespace {

// A reference to the stored pointer, which the registration needs in order to put this menu there.
CreateRoomMenu*& slot(engine::Client& client) {
    return client.state().get<CreateRoomMenu::Statics>().createRoomMenu;
}

// Places the service's own text between a prefix for the failed action and a common ending.
std::string failure(const char* prefix, const std::string& serviceText) {
    return prefix + serviceText + EntryTexts::failureEnd;
}
}  // namespace

CreateRoomMenu* CreateRoomMenu::createRoomMenu(engine::Client& client) {
    return client.state().get<Statics>().createRoomMenu;
}

std::string CreateRoomMenu::randomRoomCode(engine::Random& random, int length) {
    const std::string_view chars = EntryTunables::roomCodeLetters;
    std::string code;
    for (int i = 0; i < length; ++i)
        code += chars[static_cast<size_t>(random.range(0, static_cast<int>(chars.size())))];
    return code;
}

realtime::RealtimeClient* CreateRoomMenu::network() const {
    return networkOf(client());
}

void CreateRoomMenu::onEnable() {
    listening_.listen(client(), *this, true);
}

void CreateRoomMenu::onDisable() {
    listening_.listen(client(), *this, false);
}

void CreateRoomMenu::start() {
    registration_.claim(client(), &slot, *this);
}

void CreateRoomMenu::onCreateRoomPressed(const std::string& roomName) {
    if (!roomName.empty()) {
        // Only generated codes create rooms; covering the lobby for a request that is never sent would leave
        // the black screen up for good.
        client().log().warning("A room is created only under a generated code; \"" + roomName +
                               "\" was ignored.");
        return;
    }
    realtime::RealtimeClient* n = RoomRequest::begin(scene(), EntryTexts::createNotConnected);
    if (!n) return;
    codeClashes_ = 0;
    RoomRequest::send(scene(), [this, n] { return createUnderNewCode(*n); });
}

bool CreateRoomMenu::createUnderNewCode(realtime::RealtimeClient& n) {
    const std::string name = randomRoomCode(client().random(), EntryTunables::roomCodeLength);
    const RoomCreation creation =
        makeRoomCreation(client().settings(), client().state().get<GameSettings>().nickname, name);
    realtime::RoomOptions options;
    options.maxPlayers = creation.maxPlayers;
    options.isOpen = creation.isOpen;
    options.isVisible = creation.isVisible;
    options.publishToAll = creation.publishToAll;
    options.initialProperties = creation.propertyTable();
    options.lobbyKeys = creation.lobbyKeys;
    const std::string lobby = creation.lobbyName.empty() ? customLobby : creation.lobbyName;
    return n.createRoom(name, options, lobby);
}

void CreateRoomMenu::joinPublicRoom(const std::string& joinName) {
    realtime::RealtimeClient* n = RoomRequest::begin(scene(), EntryTexts::joinNotConnected);
    if (!n) return;
    // Only a public room with that code qualifies; "C3" is a 32-bit integer once the host's switch has run.
    realtime::Properties expected{{std::string(protocol::RoomKeys::RoomCode), realtime::Value(joinName)},
                                  {std::string(PublicMirror), realtime::Value(std::int32_t{1})}};
    const std::string lobby = customLobby;
    RoomRequest::send(scene(), [n, expected, lobby] { return n->joinRandomRoom(expected, 0, lobby); });
}

void CreateRoomMenu::onCreatedRoom() {
    realtime::RealtimeClient* n = network();
    if (!n) return;
    // Hidden until the match manager opens it again from the host's running match scene.
    n->setRoomOpen(false);
    n->setRoomVisible(false);
    n->loadScene(core::MatchScenes::gameIndex, std::string(core::MatchScenes::game));
}

void CreateRoomMenu::onCreateRoomFailed(std::int32_t code, const std::string& message) {
    // Another room has the code just drawn: draw another, still behind the black screen, a few times.
    if (code == static_cast<std::int32_t>(realtime::ErrorCode::GameIdAlreadyExists) &&
        codeClashes_ < EntryTunables::createRetriesOnCodeClash)
        if (realtime::RealtimeClient* n = network()) {
            ++codeClashes_;
            client().log().info("The room code was taken; creating the room under a new one.");
            if (createUnderNewCode(*n)) return;
        }
    ErrorReporter::showError(scene(), failure(EntryTexts::createFailed, message));
}

void CreateRoomMenu::onJoinRoomFailed(std::int32_t code, const std::string& message) {
    if (showBarred(code)) return;
    ErrorReporter::showError(scene(), failure(EntryTexts::joinFailed, message));
}

void CreateRoomMenu::onJoinRandomFailed(std::int32_t code, const std::string& message) {
    if (showBarred(code)) return;
    ErrorReporter::showError(scene(), failure(EntryTexts::joinRandomFailed, message));
}

bool CreateRoomMenu::showBarred(std::int32_t code) {
    if (code != static_cast<std::int32_t>(realtime::ErrorCode::BarredFromRoom)) return false;
    ErrorReporter::showError(scene(),
                             client().localization().pick(EntryTexts::barredEn, EntryTexts::barredEs));
    return true;
}

}  // namespace jelly::lobby
