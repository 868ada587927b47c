#include "bots/perception.h"

#include <algorithm>
#include <optional>
#include <string>

#include "bots/bot_tunables.h"
#include "core/alive_status.h"
#include "core/game_data.h"
#include "core/known_roles.h"
#include "core/layers.h"
#include "core/match_values.h"
#include "core/sabotage.h"
#include "core/screen_guards.h"
#include "devices/hacking_names.h"
#include "devices/scanner_names.h"
#include "kills/kill_names.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/room_info_names.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "platform/session/game_session.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/room_keys.h"
#include "round/match_registry.h"
#include "round/players_in_room.h"

namespace jelly::bots {

namespace {

constexpr std::string_view kStationsRoot = "Stations";
constexpr std::string_view kStationActive = "Active";
constexpr std::string_view kOpenTask = "task";

// A group counts as a task station unless its tag is listed in kNonTaskStationTags, so a new kind
// of station that is no task has to be added to that list.
bool isTaskStation(const engine::GameObject& group) {
    return std::none_of(kNonTaskStationTags.begin(), kNonTaskStationTags.end(),
                        [&](std::string_view t) { return group.tag() == t; });
}

// Casts a ray against the map layer alone, so objects on other layers do not hide anything. The
// direction is scaled to length 1: an offset of (3, 4) has length 5 and becomes (0.6, 0.8).
// Coinciding points return early, before that division.
bool lineOfSight(engine::Scene& scene, engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    const float length = d.length();
    if (length <= 0) return true;
    return !scene.physics().blocked(from, d * (1.0f / length), length, 1u << core::Layers::Map);
}

// What a text shows: the text without the marks that keep a typed name from being read as tags.
std::string shownText(const engine::GameObject* o) {
    const auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    if (!text) return {};
    std::string out = text->text;
    // Each search starts again from the beginning, so a mark that forms when the text around an
    // erased one closes up is removed too.
    for (const std::string mark : {"<noparse>", "</noparse>"})
        for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark))
            out.erase(at, mark.size());
    return out;
}

}  // namespace

void Perception::readLobbyScreens(engine::Scene& scene, BotView& v) {
    using lobby::RoomInfoNames;
    if (auto* window = scene.find(std::string(RoomInfoNames::window));
        window && !window->isBeingDestroyed()) {
        v.roomInfoOpen = true;
        for (const auto& rule : protocol::kRoomSettings) {
            const std::string key(rule.key);
            auto* shown = scene.find(std::string(RoomInfoNames::valuePrefix) + key);
            // A setting the window does not show gets no entry, which RoomRulesSetter takes as a
            // reason to pass over it.
            if (!shown) continue;
            // Toggles are stored as "1" or "0", the form RoomRulesSetter compares against; other
            // settings keep their displayed text, units included.
            if (const auto* toggle = shown->getComponent<engine::Toggle>())
                v.roomSettingsShown[key] = toggle->isOn() ? "1" : "0";
            else
                v.roomSettingsShown[key] = shownText(shown);
        }
    }
    // Entries that are hidden or on their way out are left out, so a room that is just vanishing
    // is not offered as a choice.
    if (auto* list = scene.find(std::string(lobby::LobbyNames::roomListContent)))
        for (auto* entry : list->children())
            if (entry->activeInHierarchy() && !entry->isBeingDestroyed())
                v.listedRooms.emplace_back(
                    entry->name(),
                    shownText(entry->findChild(std::string(lobby::LobbyNames::roomEntryNickname))));
}

// The addresses of the scene's own indexes are kept, not their contents, so later looks see
// objects come and go without a new lookup. They belong to this scene and must not be used with
// another.
const Perception::Indexes& Perception::indexesOf(engine::Scene& scene) {
    return indexes_.of(scene, [](engine::Scene& s) {
        Indexes in;
        in.error = &s.tagged(std::string(lobby::LobbyNames::errorTag));
        in.openTask = &s.named(std::string(kOpenTask));
        in.self = &s.tagged("Player");
        in.enemies = &s.tagged("Enemy");
        in.stations = &s.named(std::string(kStationsRoot));
        in.deathPuffs = &s.named(std::string(kills::KillNames::poofTemplate));
        return in;
    });
}

BotView Perception::look(session::GameSession& session) {
    auto& client = session.client();
    auto& scene = client.scene();
    auto& network = session.network();
    BotView v;
    v.scene = scene.name();
    v.time = client.clock().time();
    v.gameState = core::GameData::statics(client).gameState;
    v.inRoom = network.inRoom();
    v.isHost = network.isHost();
    v.nickname = network.nickname();
    if (const auto* room = network.room()) {
        v.roomName = room->name;
        v.playersInRoom = static_cast<int>(network.players().size());
    }
    if (auto role = core::knownRole(client, network.localActor())) v.role = *role;
    const Indexes& in = indexesOf(scene);
    v.errorShown = !in.error->empty();
    if (auto* task = in.openTask->first(); task && !task->isBeingDestroyed()) v.openTask = task->id();
    v.blockingScreen = blockingScreens_.any(scene);
    readHacking(scene, v);

    // The waiting room's counter shows how many avatars stand in the room.
    // Only read: a bot's eyes never build the client's match registry.
    if (const auto* registry = client.state().find<round::MatchRegistry>();
        registry && registry->playersInRoom)
        v.avatarsShown = registry->playersInRoom->playersCountNumber;
    readLobbyScreens(scene, v);
    engine::GameObject* avatar = in.self->first();
    if (!avatar) return v;
    const engine::Vec2 self = avatar->position().xy();
    v.self = self;
    if (auto* status = avatar->getComponent<core::AliveStatus>()) v.alive = status->isPlayerAliveNow();

    float vision = core::MatchValues::values(client).currentVisionDistance;
    if (vision <= 0) vision = BotTunables::defaultVision;
    const auto enemies = in.enemies->all();
    v.avatarsShown = std::max(v.avatarsShown, 1 + static_cast<int>(enemies.size()));
    for (auto* other : enemies) {
        const engine::Vec2 at = other->position().xy();
        const float d = engine::distance(self, at);
        if (d <= vision && lineOfSight(scene, self, at)) v.others.push_back({other->id(), at, d});
    }
    // Bodies are hidden by their scale during a meeting; what is hidden is not seen.
    auto seen = [&](std::string_view tag, std::vector<SeenAvatar>& out) {
        for (auto* o : scene.findAllWithTag(std::string(tag))) {
            if (o->lossyScale().x <= 0) continue;
            const engine::Vec2 at = o->position().xy();
            const float d = engine::distance(self, at);
            if (d <= vision && lineOfSight(scene, self, at)) out.push_back({o->id(), at, d});
        }
    };
    seen(kills::KillNames::tagBody, v.bodies);
    seen(kills::KillNames::tagBullet, v.bullets);
    for (auto* o : in.deathPuffs->all()) {
        if (o->isBeingDestroyed()) continue;
        const engine::Vec2 at = o->position().xy();
        const float d = engine::distance(self, at);
        if (d <= vision && lineOfSight(scene, self, at)) v.deaths.push_back({o->id(), at, d});
    }
    v.stations = stationsUnder(in.stations->first());
    lookAtDevices(scene, v);
    return v;
}

void Perception::readHacking(engine::Scene& scene, BotView& v) {
    using N = devices::HackingNames;
    // The warning and its pointer: the pointer leads to the repair spot of the sabotage its warning names.
    if (auto* o = scene.find(std::string(N::pointerScreen)))
        if (auto spot = repairSpotShown(scene, *o)) v.repairAt = *spot;
    // The open tablet's purse line: "Tienes: ... N puntos".
    auto* line = scene.find(std::string(N::pointsText));
    auto* text = line && line->activeInHierarchy() ? line->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    const auto at = text->text.find_first_of("0123456789");
    if (at != std::string::npos) v.tabletPoints = text->text[at] - '0';
}

std::optional<engine::Vec2> Perception::repairSpotShown(engine::Scene& scene, engine::GameObject& screen) {
    using N = devices::HackingNames;
    auto* pointer = screen.findChild(std::string(N::pointer));
    auto* panel = screen.findChild(std::string(N::warningPanel));
    if (!pointer || !pointer->activeSelf() || !panel || !panel->activeSelf()) return std::nullopt;
    for (const auto& row : core::kSabotages) {
        // A warning that was never filled in is the screen as built, before anything showed it.
        auto* warning = panel->findChild(std::string(row.warning));
        auto* text = warning && warning->activeSelf() ? warning->getComponent<engine::Text>() : nullptr;
        if (!text || text->text.empty()) continue;
        if (auto* spot = scene.findWithTag(std::string(row.repairSpot))) return spot->position().xy();
    }
    return std::nullopt;
}

void Perception::lookAtDevices(engine::Scene& scene, BotView& v) {
    v.choosing = scene.anyWithTag("TP_UI");
    for (auto* pad : scene.findAllWithTag("TP")) {
        v.pads.push_back(pad->position().xy());
        // One pad with its "active" child switched on sets this for the whole view; the avatar's
        // position plays no part here.
        if (auto* lit = pad->findChild("active"); lit && lit->activeSelf()) v.onLitPad = true;
    }
    if (auto* station = scene.find("CameraStation")) v.cameraStation = station->position().xy();
    using S = devices::ScannerNames;
    if (auto* list = scene.findWithTag(std::string(S::detectorTag))) {
        // The list's presence alone means the scanner is open. Rows are read only while the scroll
        // part is switched on, so an open scanner can have none.
        v.scannerOpen = true;
        auto* scroll = list->findChild(std::string(S::scrollScan));
        auto* viewport =
            scroll && scroll->activeSelf() ? scroll->findChild(std::string(S::viewport)) : nullptr;
        // Each lookup in this chain yields null when the one before it did, so a partly built list
        // simply gives no rows.
        if (auto* rows = viewport ? viewport->findChild(std::string(S::content)) : nullptr)
            for (auto* row : rows->children())
                if (row->activeInHierarchy() && !row->isBeingDestroyed())
                    v.scannerRows.push_back(row->name());
        auto* display = list->findChild(std::string(S::display));
        v.scanning = display && display->activeSelf();
    }
}

// Finds the root by name on each call, as a static method has no kept indexes; look passes its
// indexed root to stationsUnder instead.
std::vector<engine::Vec2> Perception::stationsOf(const engine::Scene& scene) {
    return stationsUnder(scene.find(std::string(kStationsRoot)));
}

std::vector<engine::Vec2> Perception::stationsUnder(const engine::GameObject* root) {
    std::vector<engine::Vec2> out;
    if (!root) return out;
    const std::string active(kStationActive);
    for (auto* group : root->children()) {
        if (!isTaskStation(*group)) continue;
        // The highlight is a child of the group. It must be active along with its parents, and its
        // own position is reported, not the group's.
        auto* a = group->findChild(active);
        if (a && a->activeInHierarchy()) out.push_back(a->position().xy());
    }
    return out;
}

int Perception::highlightedStations(const engine::Scene& scene) {
    return static_cast<int>(stationsOf(scene).size());
}

}  // namespace jelly::bots
