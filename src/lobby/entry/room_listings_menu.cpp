#include "lobby/entry/room_listings_menu.h"

#include <algorithm>

#include "core/match_event_hub.h"
#include "lobby/entry/error_reporter.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/room_listing.h"
#include "lobby/lobby_match_events.h"
#include "lobby/lobby_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/realtime/error_code.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

namespace {
// One entry's height on the list, in canvas pixels.
constexpr float kEntryPitch = 40;
}  // namespace

// Ids are resolved on each use, so an entry destroyed elsewhere gives nullptr instead of a
// dangling pointer. An object still found but already on its way out counts as gone too.
RoomListing* RoomListingsMenu::entry(engine::ObjectId id) const {
    engine::GameObject* o = scene().findById(id);
    return o && !o->isBeingDestroyed() ? o->getComponent<RoomListing>() : nullptr;
}

void RoomListingsMenu::clearEntries() {
    for (engine::ObjectId id : listings_)
        if (engine::GameObject* o = scene().findById(id)) scene().destroy(*o);
    listings_.clear();
    layOut();
}

void RoomListingsMenu::onRoomList(const std::vector<realtime::RoomInfo>& rooms) {
    if (!isActiveAndEnabled()) return;
    auto same = [this](const std::string& name) {
        return std::find_if(listings_.begin(), listings_.end(), [&](engine::ObjectId id) {
            const RoomListing* e = entry(id);
            return e && e->RoomInfo().name == name;
        });
    };
    for (const auto& room : rooms) {
        const auto found = same(room.name);
        if (room.removed) {
            if (found == listings_.end()) continue;
            if (engine::GameObject* o = scene().findById(*found)) scene().destroy(*o);
            listings_.erase(found);
            continue;
        }
        // An entry that exists is left as it was made; the list never grows past its limit.
        if (found != listings_.end() || count() >= LobbyTunables::maxListedRooms) continue;
        engine::GameObject* content = scene().findById(listParent);
        engine::GameObject* made = scene().instantiate(entryTemplate, {}, 0, content);
        RoomListing* listing = made ? made->getComponent<RoomListing>() : nullptr;
        if (!listing) {
            if (made) scene().destroy(*made);
            continue;
        }
        listing->setRoomInfo(room);
        listings_.push_back(made->id());
    }
    layOut();
    core::MatchEventHub::of<lobby::RoomListShown>(client()).emit({count()});
}

void RoomListingsMenu::layOut() {
    if (engine::GameObject* empty = scene().findById(emptyText)) empty->setActive(listings_.empty());
    for (size_t i = 0; i < listings_.size(); ++i)
        if (engine::GameObject* o = scene().findById(listings_[i]))
            if (auto* rect = o->getComponent<engine::RectTransform>())
                rect->anchoredPosition = {0, -kEntryPitch * (0.5f + static_cast<float>(i))};
}

void RoomListingsMenu::onLeftRoom() {
    // The entries' objects go; the list keeps its names until it is shown again.
    if (engine::GameObject* content = scene().findById(listParent))
        for (engine::GameObject* child : content->children()) scene().destroy(*child);
}

void RoomListingsMenu::onRequestRefused(realtime::MessageKind request, const std::string& message) {
    // Only a filter the lobby cannot read empties the list; a list cut at the service's limit stands.
    const std::string_view invalid = realtime::errorText(realtime::ErrorCode::InvalidFilter);
    if (request != realtime::MessageKind::GetRoomList || !isActiveAndEnabled() ||
        message.find(invalid) == std::string::npos)
        return;
    clearEntries();
    ErrorReporter::showError(scene(), message);
}

void RoomListingsMenu::onEnable() {
    listen(true);
}
void RoomListingsMenu::onDisable() {
    listen(false);
}
void RoomListingsMenu::onDestroy() {
    listen(false);
}

void RoomListingsMenu::listen(bool on) {
    listening_.listen(client(), *this, on);
}

}  // namespace jelly::lobby
