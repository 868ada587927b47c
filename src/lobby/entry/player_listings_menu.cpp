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
#include "protocol/call_payloads.h"

namespace jelly::lobby {

namespace {
constexpr float kEntryPitch = 44;
}  // namespace

void PlayerListingsMenu::awake() {
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (!view) return;
    // The router lets the call through only when the named player is the one the service says sent it.
    core::EventRouter::of(client()).onCall<protocol::ReadyChanged>(
        client(), *view,
        [this](const protocol::ReadyChanged& c, std::int32_t) { changeReadyState(c.actor, c.ready); });
}

PlayerListing* PlayerListingsMenu::listingOf(std::int32_t actor) const {
    for (engine::ObjectId id : listings_) {
        engine::GameObject* o = scene().findById(id);
        auto* listing = o && !o->isBeingDestroyed() ? o->getComponent<PlayerListing>() : nullptr;
        if (listing && listing->actor == actor) return listing;
    }
    return nullptr;
}

void PlayerListingsMenu::onEnable() {
    listen(true);
    ready_ = false;
    showReady();
    realtime::RealtimeClient* n = networkOf(client());
    if (n && n->isConnected() && n->inRoom())
        for (const realtime::Player* p : n->players()) addListing(*p);
}

void PlayerListingsMenu::onDisable() {
    listen(false);
    for (engine::ObjectId id : listings_)
        if (engine::GameObject* o = scene().findById(id)) scene().destroy(*o);
    listings_.clear();
}

void PlayerListingsMenu::onDestroy() {
    listen(false);
}

void PlayerListingsMenu::listen(bool on) {
    listening_.listen(client(), *this, on);
}

void PlayerListingsMenu::addListing(const realtime::Player& player) {
    if (PlayerListing* existing = listingOf(player.actorNumber)) {
        existing->setPlayer(player);
        return;
    }
    engine::GameObject* made = scene().instantiate(entryTemplate, {}, 0, scene().findById(listParent));
    auto* listing = made ? made->getComponent<PlayerListing>() : nullptr;
    if (!listing) {
        if (made) scene().destroy(*made);
        return;
    }
    listing->setPlayer(player);
    if (auto* rect = made->getComponent<engine::RectTransform>())
        rect->anchoredPosition = {0, -kEntryPitch * (0.5f + static_cast<float>(listings_.size()))};
    listings_.push_back(made->id());
}

void PlayerListingsMenu::onPlayerPropertiesChanged(const realtime::Player& player,
                                                   const realtime::Properties& changed) {
    if (!changed.count("RandomNumber")) return;
    if (PlayerListing* listing = listingOf(player.actorNumber)) listing->setPlayer(player);
}

void PlayerListingsMenu::onPlayerLeftRoom(const realtime::Player& player) {
    PlayerListing* listing = listingOf(player.actorNumber);
    if (!listing || !listing->kicked) return;
    const engine::ObjectId id = listing->gameObject().id();
    std::erase(listings_, id);
    scene().destroy(listing->gameObject());
}

void PlayerListingsMenu::onHostSwitched(const realtime::Player&) {
    if (lobbyCanvases && lobbyCanvases->currentRoomCanvas() &&
        lobbyCanvases->currentRoomCanvas()->leaveRoomMenu())
        lobbyCanvases->currentRoomCanvas()->leaveRoomMenu()->onLeaveRoomPressed();
}

void PlayerListingsMenu::showReady() {
    if (auto* o = scene().findById(readyLabel))
        if (auto* text = o->getComponent<engine::Text>()) text->text = ready_ ? "R" : "N";
}

void PlayerListingsMenu::onReadyPressed() {
    realtime::RealtimeClient* n = networkOf(client());
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (!n || !n->inRoom() || n->isHost() || !view) return;
    ready_ = !ready_;
    showReady();
    core::EventRouter::of(client()).call(*view, protocol::ReadyChanged{n->localActor(), ready_});
}

void PlayerListingsMenu::changeReadyState(std::int32_t actor, bool ready) {
    if (PlayerListing* listing = listingOf(actor)) listing->isReady = ready;
}

void PlayerListingsMenu::onStartGamePressed() {
    realtime::RealtimeClient* n = networkOf(client());
    if (!n || !n->inRoom() || !n->isHost()) return;
    n->setRoomOpen(false);
    n->setRoomVisible(false);
    n->loadScene(core::MatchScenes::gameIndex, std::string(core::MatchScenes::game));
}

}  // namespace jelly::lobby
