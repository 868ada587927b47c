#include "matchlog/match_log_watcher.h"

#include <algorithm>
#include <vector>

#include "bots/perception.h"
#include "core/alive_status.h"
#include "core/custom_data.h"
#include "core/game_data.h"
#include "core/roles.h"
#include "kills/kill_names.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/bytes.h"
#include "protocol/player_keys.h"
#include "protocol/room_keys.h"
#include "tasks/progress_bar.h"
#include "tasks/tasks_tunables.h"

namespace jelly::bots {

namespace {

using K = kills::KillNames;
// The result screens' objects.
constexpr std::string_view kWinScreen = "WIN_SCREEN";
constexpr std::string_view kLoseScreen = "LOSE_SCREEN";

std::int32_t intOf(const realtime::Value& v) {
    auto n = v.number();
    return n ? static_cast<std::int32_t>(*n) : -1;
}

std::int32_t roleOf(const realtime::Player& p) {
    auto it = p.properties.find(std::string(protocol::PlayerKeys::MyRole));
    return it == p.properties.end() ? -1 : intOf(it->second);
}

bool alive(const engine::GameObject& avatar) {
    auto* status = avatar.getComponent<core::AliveStatus>();
    return !status || status->isPlayerAliveNow();
}

}  // namespace

MatchLogWatcher::MatchLogWatcher(session::GameSession& session, MatchLog& log)
    : session_(session), log_(log), hookName_("match-log") {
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

void MatchLogWatcher::onEvent(std::uint8_t code, const realtime::ValueArray& payload,
                              std::int32_t senderActor) {
    if (code == protocol::BYTES::SHOOT) write("shot", {{"shooter", senderActor}});
    if (code == protocol::BYTES::KILL_ENEMY && payload.size() >= 2)
        write("kill",
              {{"victim", actorOfView(intOf(payload[0]))}, {"shooter", actorOfView(intOf(payload[1]))}});
}

std::int32_t MatchLogWatcher::actorOfView(std::int32_t viewId) const {
    auto* view = session_.view(viewId);
    return view ? view->ownerActor() : -1;
}

void MatchLogWatcher::watchFrame() {
    auto& client = session_.client();
    if (client.scene().name() != scene_) {
        scene_ = client.scene().name();
        gameState_ = -1;
        dead_.clear();
        tasksLogged_ = false;
        endPending_ = false;
        ownStations_ = -1;
        stepsSeen_ = 0;
    }
    const int state = core::GameData::statics(client).gameState;
    if (state != gameState_) {
        if (state == 1 && gameState_ != 2) roundStarted();
        if (state == 3 && gameState_ != -1) endPending_ = true;
        gameState_ = state;
    }
    if (endPending_) watchRoundEnd();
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
    for (const auto& s : protocol::kRoomSettings)
        settings[std::string(s.key)] = rules.value(std::string(s.key));
    write("round_start", {{"players", players}, {"settings", settings}});
    // The role the reveal showed this player; everybody else's stays unknown to it.
    if (const auto* me = session_.network().localPlayer(); me && roleOf(*me) >= 0)
        write("role", {{"actor", me->actorNumber}, {"role", roleOf(*me)}});
}

// The result is the screen the client shows. The game tells nobody why the round ended, so the host, whose
// check ends it, names the reason from its own screen: the teleport alarm, a bar filled to the innocents'
// win, and otherwise the side left standing.
void MatchLogWatcher::watchRoundEnd() {
    auto& client = session_.client();
    auto& scene = client.scene();
    std::string result;
    if (scene.find(std::string(kWinScreen)))
        result = "win";
    else if (scene.find(std::string(kLoseScreen)))
        result = "lose";
    else
        return;
    endPending_ = false;
    MatchLog::Line fields = {{"result", result}};
    if (session_.network().isHost()) {
        const auto& statics = core::GameData::statics(client);
        const auto* data = statics.gameData;
        const bool barFull =
            data && data->totalTasks > 0 &&
            static_cast<float>(data->TotalTaskCompleted) / static_cast<float>(data->totalTasks) >=
                tasks::TasksTunables::winFill;
        if (result == "lose")
            fields["reason"] = statics.TPFailing ? "teleport_alarm" : "deserters_majority";
        else
            fields["reason"] = barFull ? "tasks" : "no_deserters";
    }
    write("round_end", fields);
}

void MatchLogWatcher::watchDeaths() {
    auto& scene = session_.client().scene();
    std::vector<engine::GameObject*> fallen = scene.findAllWithTag(std::string(K::tagDead));
    if (auto* me = scene.findWithTag(std::string(K::tagPlayer)); me && !alive(*me)) fallen.push_back(me);
    for (auto* avatar : fallen) {
        auto* view = avatar->getComponent<session::NetworkView>();
        if (!view || !dead_.insert(view->ownerActor()).second) continue;
        write("dead", {{"actor", view->ownerActor()}});
    }
}

// The own shot: the kill control was usable and held, and in the next frame it no longer is.
void MatchLogWatcher::watchOwnShot() {
    auto& client = session_.client();
    const bool usable = engine::controls::canPress(client.scene(), std::string(K::killButton));
    if (killUsable_ && killHeld_ && !usable) write("shot", {{"shooter", session_.network().localActor()}});
    killUsable_ = usable;
    killHeld_ =
        client.input().button(std::string(K::killButton)).pressed || client.input().keyUp(engine::Key::Space);
}

// The own tasks once drawn, and each own step as it completes: one highlighted station goes dark and the bar
// counts one more. Steps of others show only as the bar growing, without who made them, so each client
// logs its own.
void MatchLogWatcher::watchTasks() {
    auto& client = session_.client();
    const std::int32_t me = session_.network().localActor();
    auto* bar = tasks::Progress_bar::of(client.scene());
    if (!tasksLogged_ && bar) {
        const int steps = bar->tasksOfPlayer(me);
        if (steps > 0) {
            tasksLogged_ = true;
            write("tasks", {{"actor", me}, {"steps", steps}});
        }
    }
    const auto* data = core::GameData::statics(client).gameData;
    if (!data || !tasksLogged_) return;
    // An own station goes dark only in the frame its step is counted, so the map is read only then.
    const int counted = data->TotalTaskCompleted;
    if (ownStations_ >= 0 && counted == stepsSeen_) return;
    const int stations = Perception::highlightedStations(client.scene());
    if (ownStations_ >= 0 && stations < ownStations_ && counted > stepsSeen_) {
        const int own = std::min(ownStations_ - stations, counted - stepsSeen_);
        for (int k = own - 1; k >= 0; --k)
            write("step", {{"by", me}, {"completed", counted - k}, {"total", data->totalTasks}});
    }
    ownStations_ = stations;
    stepsSeen_ = counted;
}

}  // namespace jelly::bots
