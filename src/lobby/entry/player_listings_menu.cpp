/*
 * Fills the player list while the component is enabled: enabling subscribes to room events and
 * adds the players already present, later events add or refresh entries, and disabling
 * unsubscribes and destroys them. Entries are held by object id and looked up by actor number. A
 * ready press flips the local flag and sends it to the host, where the handler registered in awake
 * stores it on the matching entry.
 */
#include "lobby/entry/player_listings_menu.h"

#include "core/event_router.h"
#include "core/match_scenes.h"
#include "lobby/entry/current_room_canvas.h"
#include "lobby/entry/leave_room_menu.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/player_listing.h"
#include "lobby/entry/rooms_canvases.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/realtime/realtime_client.h"
#include "platform/session/network_view.h"

namespace jelly::lobby {

namespace {
constexpr float kEntryPitch = 44;
}  // namespace

void PlayerListingsMenu::awake() {
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (!view) return;
    // The router lets the call through only when the named player is the one the service says sent it.
    core::EventRouter::of(client()).onCall(
        client(), *view, kReadyCall, [this](const realtime::ValueArray& args, std::int32_t) {
            // Both pointers stay null unless there are exactly two arguments of the expected
            // types, so a wrong count and a wrong type end in the same drop below.
            const auto* actor = args.size() == 2 ? args[0].get<std::int32_t>() : nullptr;
            const auto* state = args.size() == 2 ? args[1].get<bool>() : nullptr;
            if (!actor || !state) {
                client().log().warning("Dropped a malformed ready call");
                return;
            }
            RPC_ChangeReadyState(*actor, *state);
        });
}

PlayerListing* PlayerListingsMenu::listingOf(std::int32_t actor) const {
    // Ids are resolved on each lookup, so an entry that is gone or being destroyed is skipped
    // instead of being reached through a stale pointer.
    for (engine::ObjectId id : _listings) {
        engine::GameObject* o = scene().findById(id);
        auto* listing = o && !o->isBeingDestroyed() ? o->getComponent<PlayerListing>() : nullptr;
        if (listing && listing->actor == actor) return listing;
    }
    return nullptr;
}

void PlayerListingsMenu::onEnable() {
    listen(true);
    _ready = false;
    showReady();
    realtime::RealtimeClient* n = networkOf(client());
    // Disabling emptied the list, so players already in the room are added here; later ones come
    // through onPlayerEnteredRoom.
    if (n && n->isConnected() && n->inRoom())
        for (const realtime::Player* p : n->players()) AddPlayerListing(*p);
}

void PlayerListingsMenu::onDisable() {
    listen(false);
    for (engine::ObjectId id : _listings)
        if (engine::GameObject* o = scene().findById(id)) scene().destroy(*o);
    _listings.clear();
}

void PlayerListingsMenu::onDestroy() {
    listen(false);
}

void PlayerListingsMenu::listen(bool on) {
    listening_.listen(client(), *this, on);
}

void PlayerListingsMenu::AddPlayerListing(const realtime::Player& player) {
    // A player who already has an entry gets it updated in place, which avoids a duplicate and
    // keeps its Ready flag.
    if (PlayerListing* existing = listingOf(player.actorNumber)) {
        existing->SetPlayerInfo(player);
        return;
    }
    engine::GameObject* made = scene().instantiate(_playerListing, {}, 0, scene().findById(_content));
    auto* listing = made ? made->getComponent<PlayerListing>() : nullptr;
    if (!listing) {
        // An instance without a PlayerListing would never be tracked in _listings, so onDisable
        // could not remove it; it is destroyed at once.
        if (made) scene().destroy(*made);
        return;
    }
    listing->SetPlayerInfo(player);
    // The size is read before the push, so it is the new entry's index: the first sits at y = -22,
    // the second at -66.
    if (auto* rect = made->getComponent<engine::RectTransform>())
        rect->anchoredPosition = {0, -kEntryPitch * (0.5f + static_cast<float>(_listings.size()))};
    _listings.push_back(made->id());
}

void PlayerListingsMenu::onPlayerPropertiesChanged(const realtime::Player& player,
                                                   const realtime::Properties& changed) {
    if (!changed.count("RandomNumber")) return;
    if (PlayerListing* listing = listingOf(player.actorNumber)) listing->SetPlayerInfo(player);
}

void PlayerListingsMenu::onHostSwitched(const realtime::Player&) {
    if (_roomsCanvases && _roomsCanvases->currentRoomCanvas() &&
        _roomsCanvases->currentRoomCanvas()->leaveRoomMenu())
        _roomsCanvases->currentRoomCanvas()->leaveRoomMenu()->OnClick_LeaveRoom();
}

void PlayerListingsMenu::showReady() {
    if (auto* o = scene().findById(_readyUpText))
        if (auto* text = o->getComponent<engine::Text>()) text->text = _ready ? "R" : "N";
}

void PlayerListingsMenu::OnClick_ReadyUp() {
    realtime::RealtimeClient* n = networkOf(client());
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (!n || !n->inRoom() || n->isHost() || !view) return;
    _ready = !_ready;
    showReady();
    view->rpc(kReadyCall, realtime::CallTarget::Host,
              {realtime::Value(n->localActor()), realtime::Value(_ready)});
}

void PlayerListingsMenu::RPC_ChangeReadyState(std::int32_t actor, bool ready) {
    if (PlayerListing* listing = listingOf(actor)) listing->Ready = ready;
}

void PlayerListingsMenu::OnClick_StartGame() {
    realtime::RealtimeClient* n = networkOf(client());
    if (!n || !n->inRoom() || !n->isHost()) return;
    // The room is closed and hidden before the load is requested, so that newcomers do not enter a
    // match that is starting.
    n->setRoomOpen(false);
    n->setRoomVisible(false);
    n->loadScene(core::MatchScenes::gameIndex, std::string(core::MatchScenes::game));
}

}  // namespace jelly::lobby
