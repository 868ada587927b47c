/*
 * Writes what a client sees of its match to the log, from two sources: network callbacks for
 * rooms, roles, shots and kills, and a frame hook for what shows only by looking at the game
 * itself. watchFrame() follows the scene and the game state, calls roundStarted() and roundEnded()
 * on the changes, and looks for deaths, own shots and drawn tasks while a round runs. The sets of
 * actors already logged keep deaths and tasks to one line per actor until the scene changes.
 */
#include "bots/match_log_watcher.h"

#include <algorithm>
#include <vector>

#include "core/alive_status.h"
#include "core/custom_data.h"
#include "core/game_data.h"
#include "core/match_hooks.h"
#include "core/roles.h"
#include "kills/kill_names.h"
#include "net/bytes.h"
#include "net/player_keys.h"
#include "net/room_keys.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"

namespace jelly::bots {

namespace {

using K = kills::KillNames;

std::int32_t intOf(const realtime::Value& v) {
    auto n = v.number();
    return n ? static_cast<std::int32_t>(*n) : -1;
}

std::int32_t roleOf(const realtime::Player& p) {
    auto it = p.properties.find(std::string(net::PlayerKeys::MyRole));
    return it == p.properties.end() ? -1 : intOf(it->second);
}

// An avatar without an AliveStatus counts as alive.
bool alive(const engine::GameObject& avatar) {
    auto* status = avatar.getComponent<core::AliveStatus>();
    return !status || status->isPlayerAliveNow();
}

}  // namespace

MatchLogWatcher::MatchLogWatcher(session::GameSession& session, MatchLog& log)
    : session_(session), log_(log), hookName_("match-log") {
    // Both registrations hold on to this object, so the destructor takes them back, and the
    // session must still exist then.
    session_.network().addListener(*this);
    session_.client().addFrameHook(hookName_, [this] { watchFrame(); });
}

MatchLogWatcher::~MatchLogWatcher() {
    session_.client().removeFrameHook(hookName_);
    session_.network().removeListener(*this);
}

void MatchLogWatcher::write(std::string_view kind, const MatchLog::Line& fields) {
    log_.write(session_.client().clock().time(), session_.network().localActor(), kind, fields);
}

void MatchLogWatcher::onCreatedRoom() {
    const auto* room = session_.network().room();
    write("room_created", {{"room", room ? room->name : std::string()}});
}

void MatchLogWatcher::onJoinedRoom() {
    const auto* room = session_.network().room();
    write("room_joined", {{"room", room ? room->name : std::string()}});
}

void MatchLogWatcher::onPlayerLeftRoom(const realtime::Player& player) {
    write("player_left", {{"actor", player.actorNumber}});
}

void MatchLogWatcher::onPlayerPropertiesChanged(const realtime::Player& player, const realtime::Properties& changed) {
    auto it = changed.find(std::string(net::PlayerKeys::MyRole));
    // A role changed to null writes nothing; one that is not a number is logged as -1.
    if (it != changed.end() && !it->second.isNull())
        write("role", {{"actor", player.actorNumber}, {"role", intOf(it->second)}});
}

void MatchLogWatcher::onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor) {
    if (code == net::BYTES::SHOOT) write("shot", {{"shooter", senderActor}});
    // The payload names network views, victim first, so each is turned into its owner's actor
    // number; a view that is not found gives -1.
    if (code == net::BYTES::KILL_ENEMY && payload.size() >= 2)
        write("kill", {{"victim", actorOfView(intOf(payload[0]))}, {"shooter", actorOfView(intOf(payload[1]))}});
}

std::int32_t MatchLogWatcher::actorOfView(std::int32_t viewId) const {
    auto* view = session_.view(viewId);
    return view ? view->ownerActor() : -1;
}

void MatchLogWatcher::watchFrame() {
    auto& client = session_.client();
    // A new scene starts from no known state, and this comes before the state is compared, so a
    // round found already over writes no end.
    if (client.scene().name() != scene_) {
        scene_ = client.scene().name();
        gameState_ = -1;
        dead_.clear();
        tasksLogged_.clear();
    }
    const int state = core::GameData::statics(client).gameState;
    if (state != gameState_) {
        // State 2 belongs to the running round, so going through 1, 2, 1, 3 writes one start and
        // one end.
        if (state == 1 && gameState_ != 2) roundStarted();
        if (state == 3 && gameState_ != -1) roundEnded();
        gameState_ = state;
    }
    if (state == 1 || state == 2) {
        watchDeaths();
        watchOwnShot();
        watchTasks();
    }
}

void MatchLogWatcher::roundStarted() {
    MatchLog::Line players = MatchLog::Line::array();
    for (const auto* p : session_.network().players()) players.push_back(p->actorNumber);
    MatchLog::Line settings = MatchLog::Line::object();
    const auto& rules = session_.client().state().get<core::customData>();
    for (const auto& s : net::kRoomSettings) settings[std::string(s.key)] = rules.value(std::string(s.key));
    write("round_start", {{"players", players}, {"settings", settings}});
}

// The result as the living avatars show it: the teleport alarm, or no deserter left, or as many deserters
// as others; a round that ends otherwise was won by the tasks.
void MatchLogWatcher::roundEnded() {
    auto& client = session_.client();
    auto& network = session_.network();
    int deserters = 0, others = 0;
    for (const auto& [id, object] : network.objects()) {
        auto* view = session_.view(id);
        // Scene objects, dead avatars and, below, those whose creator is not found stay out of the
        // count. A player without a role property gets -1 from roleOf() and falls among the
        // others.
        if (!view || view->isSceneObject() || !alive(view->gameObject()) || view->gameObject().compareTag(std::string(K::tagDead)))
            continue;
        const auto* player = network.player(object.creator);
        if (!player) continue;
        (roleOf(*player) == core::Roles::Deserter ? deserters : others) += 1;
    }
    std::string result, reason;
    // The order matters: with nobody alive the counts are 0 and 0, and the test for no deserters
    // must come before 0 >= 0 makes it a majority. One deserter against one other loses; one
    // against two leaves a win by tasks.
    if (core::GameData::statics(client).TPFailing)
        result = "lose", reason = "teleport_alarm";
    else if (deserters == 0)
        result = "win", reason = "no_deserters";
    else if (deserters >= others)
        result = "lose", reason = "deserters_majority";
    else
        result = "win", reason = "tasks";
    MatchLog::Line fields = {{"result", result}};
    if (network.isHost()) fields["reason"] = reason;
    write("round_end", fields);
}

void MatchLogWatcher::watchDeaths() {
    auto& scene = session_.client().scene();
    std::vector<engine::GameObject*> fallen = scene.findAllWithTag(std::string(K::tagDead));
    // The own avatar is asked directly as well, since it can be dead while still under the player
    // tag.
    if (auto* me = scene.findWithTag(std::string(K::tagPlayer)); me && !alive(*me)) fallen.push_back(me);
    for (auto* avatar : fallen) {
        auto* view = avatar->getComponent<session::NetworkView>();
        // The same bodies are found again in later frames; insert() reports an actor already in
        // the set, and that one is skipped.
        if (!view || !dead_.insert(view->ownerActor()).second) continue;
        write("dead", {{"actor", view->ownerActor()}});
    }
}

// The own shot: the kill control was usable and held, and in the next frame it no longer is.
void MatchLogWatcher::watchOwnShot() {
    auto& client = session_.client();
    const bool usable = engine::controls::canPress(client.scene(), std::string(K::killButton));
    // Compares with what the last frame stored, so it must run before the two fields are
    // overwritten below.
    if (killUsable_ && killHeld_ && !usable) write("shot", {{"shooter", session_.network().localActor()}});
    killUsable_ = usable;
    killHeld_ = client.input().button(std::string(K::killButton)).pressed || client.input().keyUp(engine::Key::Space);
}

void MatchLogWatcher::watchTasks() {
    const auto& stepsDrawnBy = session_.client().state().get<core::MatchHooks>().stepsDrawnBy;
    if (!stepsDrawnBy) return;
    for (const auto* p : session_.network().players()) {
        if (tasksLogged_.count(p->actorNumber)) continue;
        const int steps = stepsDrawnBy(p->actorNumber);
        // No steps yet: the player stays out of the set and is asked about again in the next
        // frame.
        if (steps <= 0) continue;
        tasksLogged_.insert(p->actorNumber);
        write("tasks", {{"actor", p->actorNumber}, {"steps", steps}});
    }
}

}  // namespace jelly::bots
