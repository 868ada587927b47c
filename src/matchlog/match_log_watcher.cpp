#include "matchlog/match_log_watcher.h"

#include "chat/chat_match_events.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/sabotage.h"
#include "devices/device_match_events.h"
#include "kills/kill_match_events.h"
#include "lobby/lobby_match_events.h"
#include "meetings/meeting_match_events.h"
#include "menus/menu_match_events.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"
#include "round/round_match_events.h"
#include "tasks/task_match_events.h"

namespace jelly::matchlog {

MatchLogWatcher::MatchLogWatcher(session::GameSession& session, MatchLog& log)
    : session_(session), log_(log), writer_(log.addWriter()) {
    session_.network().addListener(*this);
    subscribe();
}

// The listener is taken back through session_, so the session must still be alive here. The
// members, subscriptions_ among them, are destroyed after this body.
MatchLogWatcher::~MatchLogWatcher() {
    session_.network().removeListener(*this);
}

void MatchLogWatcher::write(std::string_view kind, const MatchLog::Line& fields) {
    log_.write(session_.client().clock().time(), session_.network().localActor(), writer_, kind, fields);
}

void MatchLogWatcher::onCreatedRoom() {
    // Without a room the line is still written, with an empty name. The double braces matter: a
    // list of two-item pairs that start with a string is read by the json library as an object.
    const auto* room = session_.network().room();
    write("room_created", {{"room", room ? room->name : std::string()}});
}

void MatchLogWatcher::onJoinedRoom() {
    const auto* room = session_.network().room();
    write("room_joined", {{"room", room ? room->name : std::string()}});
}

void MatchLogWatcher::subscribe() {
    auto& client = session_.client();
    auto& held = subscriptions_;
    held.push_back(
        core::MatchEventHub::of<round::RoundStarted>(client).subscribe([this](const round::RoundStarted& e) {
            MatchLog::Line players = MatchLog::Line::array();
            for (auto actor : e.players) players.push_back(actor);
            MatchLog::Line settings = MatchLog::Line::object();
            for (const auto& [key, value] : e.settings) settings[key] = value;
            write("round_start", {{"players", players}, {"settings", settings}});
        }));
    held.push_back(
        core::MatchEventHub::of<round::RoleKnown>(client).subscribe([this](const round::RoleKnown& e) {
            write("role", {{"actor", e.actor}, {"role", e.role}});
        }));
    held.push_back(
        core::MatchEventHub::of<tasks::TasksDrawn>(client).subscribe([this](const tasks::TasksDrawn& e) {
            write("tasks", {{"actor", e.actor}, {"steps", e.steps}});
        }));
    // Every client counts every step; the one whose step it was writes it.
    held.push_back(core::MatchEventHub::of<tasks::StepCompleted>(client).subscribe(
        [this](const tasks::StepCompleted& e) {
            if (e.by != session_.network().localActor()) return;
            write("step", {{"by", e.by}, {"completed", e.completed}, {"total", e.total}, {"task", e.task}});
        }));
    held.push_back(
        core::MatchEventHub::of<kills::ShotFired>(client).subscribe([this](const kills::ShotFired& e) {
            write("shot", {{"shooter", e.shooter}});
        }));
    held.push_back(
        core::MatchEventHub::of<kills::PlayerKilled>(client).subscribe([this](const kills::PlayerKilled& e) {
            write("kill", {{"victim", e.victim}, {"shooter", e.shooter}});
        }));
    held.push_back(
        core::MatchEventHub::of<core::DeathCounted>(client).subscribe([this](const core::DeathCounted& e) {
            write("dead", {{"actor", e.actor}});
        }));
    held.push_back(
        core::MatchEventHub::of<round::PlayerLeft>(client).subscribe([this](const round::PlayerLeft& e) {
            write("player_left", {{"actor", e.actor}});
        }));
    held.push_back(
        core::MatchEventHub::of<chat::ChatLineDrawn>(client).subscribe([this](const chat::ChatLineDrawn& e) {
            write("chat", {{"from", e.from}, {"alive", e.alive}});
        }));
    held.push_back(
        core::MatchEventHub::of<chat::NoticeShown>(client).subscribe([this](const chat::NoticeShown& e) {
            write("notice", {{"text", e.text}, {"actor", e.actor}});
        }));
    // Sabotage: a start or a repair on every client, the purse on the client whose purse it is.
    held.push_back(core::MatchEventHub::of<devices::SabotageChanged>(client).subscribe(
        [this](const devices::SabotageChanged& e) {
            const std::string kind(core::Sabotage::of(e.kind).logName);
            write(e.active ? "sabotage" : "repair", {{"kind", kind}, {"by", e.by}});
        }));
    held.push_back(core::MatchEventHub::of<core::HackPointsChanged>(client).subscribe(
        [this](const core::HackPointsChanged& e) {
            write("points", {{"points", e.points}});
        }));
    held.push_back(
        core::MatchEventHub::of<menus::MatchLeaving>(client).subscribe([this](const menus::MatchLeaving& e) {
            write("left_match", {{"chosen", e.chosen}});
        }));
    held.push_back(
        core::MatchEventHub::of<round::RoundEnded>(client).subscribe([this](const round::RoundEnded& e) {
            MatchLog::Line fields = {{"result", e.result}};
            if (!e.reason.empty()) fields["reason"] = e.reason;
            write("round_end", fields);
        }));
    // Lobby.
    held.push_back(core::MatchEventHub::of<lobby::RoomSettingChanged>(client).subscribe(
        [this](const lobby::RoomSettingChanged& e) {
            write("settings", {{"key", e.key}, {"value", e.value}});
        }));
    held.push_back(core::MatchEventHub::of<lobby::RoomListShown>(client).subscribe(
        [this](const lobby::RoomListShown& e) {
            write("room_listed", {{"rooms", e.rooms}});
        }));
    // Devices.
    held.push_back(
        core::MatchEventHub::of<devices::Teleported>(client).subscribe([this](const devices::Teleported& e) {
            write("teleport", {{"actor", e.actor}, {"leaving", e.leaving}});
        }));
    held.push_back(
        core::MatchEventHub::of<devices::DoorClosed>(client).subscribe([this](const devices::DoorClosed& e) {
            write("door", {{"id", e.id}, {"by", e.by}});
        }));
    held.push_back(core::MatchEventHub::of<devices::SecretDoorOpened>(client).subscribe(
        [this](const devices::SecretDoorOpened& e) {
            write("secret_door", {{"by", e.by}});
        }));
    held.push_back(core::MatchEventHub::of<tasks::WatchingChanged>(client).subscribe(
        [this](const tasks::WatchingChanged& e) {
            write("watching", {{"actor", e.actor}, {"on", e.on}});
        }));
    held.push_back(
        core::MatchEventHub::of<core::ScanShown>(client).subscribe([this](const core::ScanShown& e) {
            write("scan", {{"target", e.target}, {"verdict", e.impostor ? "impostor" : "innocent"}});
        }));
    // Meetings.
    held.push_back(core::MatchEventHub::of<meetings::MeetingCalled>(client).subscribe(
        [this](const meetings::MeetingCalled& e) {
            write("meeting", {{"caller", e.caller}, {"dead", e.dead}, {"suspect", e.suspect}});
        }));
    held.push_back(
        core::MatchEventHub::of<meetings::VoteCast>(client).subscribe([this](const meetings::VoteCast& e) {
            write("vote", {{"voter", e.voter}, {"voted", e.voted}});
        }));
    held.push_back(core::MatchEventHub::of<meetings::VoteClosed>(client).subscribe(
        [this](const meetings::VoteClosed& e) {
            MatchLog::Line votes = MatchLog::Line::object();
            for (const auto& [voter, voted] : e.votes) votes[std::to_string(voter)] = voted;
            write("vote_closed", {{"votes", votes}});
        }));
    held.push_back(core::MatchEventHub::of<meetings::PlayerEjected>(client).subscribe(
        [this](const meetings::PlayerEjected& e) {
            write("ejected", {{"actor", e.actor}, {"impostor", e.impostor}, {"penalty", e.penalty}});
        }));
    held.push_back(core::MatchEventHub::of<meetings::VoteVoid>(client).subscribe(
        [this](const meetings::VoteVoid&) { write("vote_void", MatchLog::Line::object()); }));
}

}  // namespace jelly::matchlog
