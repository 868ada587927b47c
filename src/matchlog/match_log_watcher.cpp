#include "matchlog/match_log_watcher.h"

#include "core/match_events.h"
#include "core/sabotage.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"

namespace jelly::matchlog {

MatchLogWatcher::MatchLogWatcher(session::GameSession& session, MatchLog& log)
    : session_(session), log_(log) {
    session_.network().addListener(*this);
    subscribe();
}

MatchLogWatcher::~MatchLogWatcher() {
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

void MatchLogWatcher::subscribe() {
    auto& events = core::MatchEvents::of(session_.client());
    auto& held = subscriptions_;
    held.push_back(events.roundStarted.subscribe([this](const core::RoundStarted& e) {
        MatchLog::Line players = MatchLog::Line::array();
        for (auto actor : e.players) players.push_back(actor);
        MatchLog::Line settings = MatchLog::Line::object();
        for (const auto& [key, value] : e.settings) settings[key] = value;
        write("round_start", {{"players", players}, {"settings", settings}});
    }));
    held.push_back(events.roleKnown.subscribe([this](const core::RoleKnown& e) {
        write("role", {{"actor", e.actor}, {"role", e.role}});
    }));
    held.push_back(events.tasksDrawn.subscribe([this](const core::TasksDrawn& e) {
        write("tasks", {{"actor", e.actor}, {"steps", e.steps}});
    }));
    // Every client counts every step; the one whose step it was writes it.
    held.push_back(events.stepCompleted.subscribe([this](const core::StepCompleted& e) {
        if (e.by != session_.network().localActor()) return;
        write("step", {{"by", e.by}, {"completed", e.completed}, {"total", e.total}, {"task", e.task}});
    }));
    held.push_back(events.shotFired.subscribe([this](const core::ShotFired& e) {
        write("shot", {{"shooter", e.shooter}});
    }));
    held.push_back(events.playerKilled.subscribe([this](const core::PlayerKilled& e) {
        write("kill", {{"victim", e.victim}, {"shooter", e.shooter}});
    }));
    held.push_back(events.deathCounted.subscribe([this](const core::DeathCounted& e) {
        write("dead", {{"actor", e.actor}});
    }));
    held.push_back(events.playerLeft.subscribe([this](const core::PlayerLeft& e) {
        write("player_left", {{"actor", e.actor}});
    }));
    held.push_back(events.chatLineDrawn.subscribe([this](const core::ChatLineDrawn& e) {
        write("chat", {{"from", e.from}, {"alive", e.alive}});
    }));
    held.push_back(events.noticeShown.subscribe([this](const core::NoticeShown& e) {
        write("notice", {{"text", e.text}, {"actor", e.actor}});
    }));
    // Sabotage: a start or a repair on every client, the purse on the client whose purse it is.
    held.push_back(events.sabotageChanged.subscribe([this](const core::SabotageChanged& e) {
        const std::string kind(core::Sabotage::of(e.kind).logName);
        write(e.active ? "sabotage" : "repair", {{"kind", kind}, {"by", e.by}});
    }));
    held.push_back(events.hackPointsChanged.subscribe([this](const core::HackPointsChanged& e) {
        write("points", {{"points", e.points}});
    }));
    held.push_back(events.matchLeaving.subscribe([this](const core::MatchLeaving& e) {
        write("left_match", {{"chosen", e.chosen}});
    }));
    held.push_back(events.roundEnded.subscribe([this](const core::RoundEnded& e) {
        MatchLog::Line fields = {{"result", e.result}};
        if (!e.reason.empty()) fields["reason"] = e.reason;
        write("round_end", fields);
    }));
    // Lobby.
    held.push_back(events.roomSettingChanged.subscribe([this](const core::RoomSettingChanged& e) {
        write("settings", {{"key", e.key}, {"value", e.value}});
    }));
    held.push_back(events.roomListShown.subscribe([this](const core::RoomListShown& e) {
        write("room_listed", {{"rooms", e.rooms}});
    }));
    // Devices.
    held.push_back(events.teleported.subscribe([this](const core::Teleported& e) {
        write("teleport", {{"actor", e.actor}, {"leaving", e.leaving}});
    }));
    held.push_back(events.doorClosed.subscribe([this](const core::DoorClosed& e) {
        write("door", {{"id", e.id}, {"by", e.by}});
    }));
    held.push_back(events.secretDoorOpened.subscribe([this](const core::SecretDoorOpened& e) {
        write("secret_door", {{"by", e.by}});
    }));
    held.push_back(events.watchingChanged.subscribe([this](const core::WatchingChanged& e) {
        write("watching", {{"actor", e.actor}, {"on", e.on}});
    }));
    held.push_back(events.scanShown.subscribe([this](const core::ScanShown& e) {
        write("scan", {{"target", e.target}, {"verdict", e.impostor ? "impostor" : "innocent"}});
    }));
    // Meetings.
    held.push_back(events.meetingCalled.subscribe([this](const core::MeetingCalled& e) {
        write("meeting", {{"caller", e.caller}, {"dead", e.dead}, {"suspect", e.suspect}});
    }));
    held.push_back(events.voteCast.subscribe([this](const core::VoteCast& e) {
        write("vote", {{"voter", e.voter}, {"voted", e.voted}});
    }));
    held.push_back(events.voteClosed.subscribe([this](const core::VoteClosed& e) {
        MatchLog::Line votes = MatchLog::Line::object();
        for (const auto& [voter, voted] : e.votes) votes[std::to_string(voter)] = voted;
        write("vote_closed", {{"votes", votes}});
    }));
    held.push_back(events.playerEjected.subscribe([this](const core::PlayerEjected& e) {
        write("ejected", {{"actor", e.actor}, {"impostor", e.impostor}, {"penalty", e.penalty}});
    }));
    held.push_back(events.voteVoid.subscribe(
        [this](const core::VoteVoid&) { write("vote_void", MatchLog::Line::object()); }));
}

}  // namespace jelly::matchlog
