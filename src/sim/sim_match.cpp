#include "sim/sim_match.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "bots/bot_tunables.h"
#include "content/game_scene.h"
#include "content/game_setup.h"
#include "content/map_loader.h"
#include "content/scene_names.h"
#include "menus/language_controller.h"
#include "platform/realtime/net/net_connector.h"
#include "sim/sim_settings.h"

namespace jelly::sim {

namespace {

// Returns the first complaint as text for the user, or an empty string when the options can be
// used. A run that makes its own room needs at least 3 bots, while one that joins a room may bring
// a single one.
std::string checkOptions(const SimOptions& o) {
    const bool joining = !o.join.empty();
    if (o.players < (joining ? 1 : 3) || o.players > 10)
        return "--players must be " + std::string(joining ? "1" : "3") + " to 10, not " +
               std::to_string(o.players);
    if (o.rounds < 1) return "--rounds must be at least 1, not " + std::to_string(o.rounds);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(o.maxMinutes > 0)) return "--max-minutes must be more than 0";
    // Zero stands for "not given". Otherwise the room must hold at least this run's bots and never
    // fewer than 3: with 2 joining bots 3 to 10 is accepted, with 5 bots 5 to 10.
    if (o.expect != 0 && (o.expect < std::max(3, o.players) || o.expect > 10))
        return "--expect must be " + std::to_string(std::max(3, o.players)) + " to 10, not " +
               std::to_string(o.expect);
    if (joining && o.connect.empty()) return "--join needs --connect: the room is on a running server";
    if (joining && o.expect == 0) return "--join needs --expect: how many players the room holds in all";
    if (o.find != "code" && o.find != "list") return "--find must be list or code, not \"" + o.find + "\"";
    if (!o.chaos.empty() && !o.connect.empty())
        return "--chaos is for the service in this process; a server's network is made bad outside it";
    return {};
}

// A number and nothing else, or nothing.
std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "30s" or "3,4" is no number. from_chars also reads "inf"
    // and "nan", which the last check turns away before they reach the range checks of the
    // callers.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "DELAY_MS,JITTER_MS,LOSS" as link conditions: the delay is DELAY_MS plus or minus JITTER_MS.
std::optional<server::LinkConditions> parseChaos(const std::string& text, std::string& error) {
    const auto first = text.find(','),
               second = text.find(',', first == std::string::npos ? first : first + 1);
    // Set before parsing so that the early returns below carry it; success clears it at the end.
    error = "--chaos \"" + text + "\": expected DELAY_MS,JITTER_MS,LOSS, e.g. 100,20,0.1";
    if (first == std::string::npos || second == std::string::npos) return std::nullopt;
    const auto delay = number(std::string_view(text).substr(0, first));
    const auto jitter = number(std::string_view(text).substr(first + 1, second - first - 1));
    // Takes all that follows the second comma, so a fourth part stays in the text and makes it
    // fail as a number.
    std::string lossText = text.substr(second + 1);
    const bool percent = !lossText.empty() && lossText.back() == '%';
    if (percent) lossText.pop_back();
    auto loss = number(lossText);
    if (!delay || !jitter || !loss) return std::nullopt;
    // "10%" and "0.1" both end up as 0.1, so the range check below sees one scale.
    if (percent) *loss /= 100.0;
    // A jitter above the delay would make the shortest delay negative.
    if (*delay < 0 || *jitter < 0 || *jitter > *delay || *loss < 0 || *loss > 0.9) {
        error = "--chaos \"" + text +
                "\": the delay and jitter must be 0 or more with the jitter at most the "
                "delay, and the loss 0 to 0.9 (or 0% to 90%)";
        return std::nullopt;
    }
    error.clear();
    // The conditions take the shortest delay and the width of the spread, in seconds: "100,20,0.1"
    // becomes 0.08 and 0.04 with loss 0.1, thus 80 to 120 ms.
    return server::LinkConditions{(*delay - *jitter) / 1000.0, 2.0 * *jitter / 1000.0, *loss};
}

// "ACTOR@SECONDS" texts as incidents.
bool parseIncidents(const std::vector<std::string>& texts, bool drop, int players,
                    std::vector<SimIncident>& out, std::string& error) {
    // Appends to the list it is given, so the leaves and the drops of a run gather in one. On a
    // bad text it stops at once, and the entries before it stay in the list.
    const std::string option = drop ? "--drop" : "--leave";
    for (const auto& text : texts) {
        const auto at = text.find('@');
        const auto actor =
            at == std::string::npos ? std::nullopt : number(std::string_view(text).substr(0, at));
        const auto seconds =
            at == std::string::npos ? std::nullopt : number(std::string_view(text).substr(at + 1));
        // The actor is parsed as a floating-point number, so a fraction such as 2.5 has to be
        // refused here before the cast below would cut it to 2.
        if (!actor || !seconds || *actor != std::floor(*actor) || *seconds < 0) {
            error = option + " \"" + text + "\": expected ACTOR@SECONDS, e.g. 2@30";
            return false;
        }
        if (*actor < 1 || *actor > players) {
            error = option + " \"" + text + "\": ACTOR must be a bot of this run, 1 to " +
                    std::to_string(players);
            return false;
        }
        // Actors count from 1 on the command line and from 0 in the lists: "2@30" is index 1 at 30
        // seconds.
        out.push_back({static_cast<size_t>(*actor) - 1, *seconds, drop, false});
    }
    return true;
}

// "HOST:PORT" as a connector; nullptr and the reason when the text is not one.
std::unique_ptr<realtime::Connector> connectorFor(const std::string& address, std::string& error) {
    const auto colon = address.rfind(':');
    int port = 0;
    const char* begin = address.data() + (colon == std::string::npos ? 0 : colon + 1);
    const char* end = address.data() + address.size();
    const auto [last, ec] = std::from_chars(begin, end, port);
    if (colon == std::string::npos || colon == 0 || ec != std::errc() || last != end || port < 1 ||
        port > 65535) {
        error = "--connect \"" + address + "\": expected HOST:PORT";
        return nullptr;
    }
    // The game runs faster than the wall clock against a server and the connect time-out is on the game's
    // clock, so it is stretched to stay what it is in wall seconds: ENet's handshake resends on the wall.
    realtime::net::NetClientOptions options;
    options.connectTimeout *= bots::BotTunables::serverGameSpeed;
    return std::make_unique<realtime::net::NetConnector>(address.substr(0, colon),
                                                         static_cast<std::uint16_t>(port), options);
}

}  // namespace

// Tells the match when its bot's client lost the connection.
class SimMatch::LossListener : public realtime::RealtimeListener {
  public:
    LossListener(SimMatch& match, size_t bot) : match_(match), bot_(bot) {}
    void onDisconnected(realtime::DisconnectCause cause) override {
        // The client's own ending (a bot that leaves, the lobby trying TCP after UDP) is no loss, nor is an
        // attempt that never connected: the lobby tries again by itself.
        if (cause == realtime::DisconnectCause::DisconnectByClientLogic ||
            cause == realtime::DisconnectCause::ExceptionOnConnect)
            return;
        // Stamped with the match's time, not the wall clock, so losses can be set against the
        // incidents.
        match_.losses_.push_back({"Bot" + std::to_string(bot_ + 1),
                                  std::string(realtime::disconnectCauseName(cause)), match_.time()});
    }

  private:
    SimMatch& match_;
    size_t bot_;
};

SimMatch::SimMatch(std::ostream* logOut) : log_(logOut) {}

// Takes things down from the users to the used: listeners leave their networks while the sessions
// still exist, then watchers and bots, which refer to sessions, go before the sessions themselves.
// The folder goes last, since the clients' own folders lie under it.
SimMatch::~SimMatch() {
    for (size_t i = 0; i < lossListeners_.size() && i < sessions_.size(); ++i)
        sessions_[i]->network().removeListener(*lossListeners_[i]);
    lossListeners_.clear();
    watchers_.clear();
    bots_.clear();
    remote_.clear();
    local_.reset();
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::unique_ptr<SimMatch> SimMatch::create(const SimOptions& options, std::ostream* logOut,
                                           std::string& error,
                                           std::unique_ptr<realtime::Connector> connector) {
    error = checkOptions(options);
    if (!error.empty()) return nullptr;
    const auto settings = SimSettings::parse(options.settings, error);
    if (!error.empty()) return nullptr;
    std::optional<server::LinkConditions> chaos;
    if (!options.chaos.empty() && !(chaos = parseChaos(options.chaos, error))) return nullptr;
    std::vector<SimIncident> incidents;
    if (!parseIncidents(options.leave, false, options.players, incidents, error) ||
        !parseIncidents(options.drop, true, options.players, incidents, error))
        return nullptr;
    const std::filesystem::path mapFile = options.mapFile.empty()
                                              ? content::assetsDir() / "maps" / "base.json"
                                              : std::filesystem::path(options.mapFile);
    const auto map = content::MapLoader::loadFile(mapFile);
    if (!map.ok()) {
        error = map.error;
        return nullptr;
    }

    std::unique_ptr<SimMatch> m(new SimMatch(logOut));
    m->log_.observe([raw = m.get()](const matchlog::MatchLog::Line& line) { raw->observe(line); });
    m->grid_ =
        bots::NavGrid::fromMap(*map.map, bots::BotTunables::gridCell, bots::BotTunables::wallClearance);
    for (const auto& s : map.map->stations) m->landmarks_.push_back(s.at);
    m->root_ =
        std::filesystem::temp_directory_path() / ("jelly-sim-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(m.get())));
    if (options.connect.empty()) {
        m->local_ =
            std::make_unique<harness::LocalNetwork>(chaos.value_or(server::LinkConditions{}), options.seed);
        const bool ownMap = !options.mapFile.empty();
        m->local_->useReferees([mapFile, ownMap](engine::Client& client) {
            std::string problem = content::installGame(client);
            if (problem.empty() && ownMap)
                problem = content::GameScene::registerFromFile(client, mapFile, nullptr);
            menus::LanguageController::setSystemLanguage(client, "en");
            return problem;
        });
    } else {
        m->connector_ = connector ? std::move(connector) : connectorFor(options.connect, error);
        if (!m->connector_) return nullptr;
    }
    m->incidents_ = std::move(incidents);
    m->left_.assign(static_cast<size_t>(options.players), false);
    const bool joining = !options.join.empty();
    if (joining) m->board_.code = options.join;
    const int expected = options.expect != 0 ? options.expect : options.players;
    for (int i = 0; i < options.players; ++i) {
        const std::string name = "Bot" + std::to_string(i + 1);
        const std::uint64_t seed = options.seed * std::uint64_t{1000003} + static_cast<std::uint64_t>(i) + 1;
        session::GameSession* s = nullptr;
        if (m->local_) {
            s = &m->local_->addSession(name, m->root_, seed);
        } else {
            engine::ClientConfig cfg;
            cfg.name = name;
            cfg.folders = engine::Folders::under(m->root_ / name);
            cfg.seed = seed;
            cfg.echoLevel = engine::LogLevel::Error;
            m->remote_.push_back(std::make_unique<session::GameSession>(std::move(cfg), *m->connector_));
            s = m->remote_.back().get();
        }
        auto& client = s->client();
        error = content::installGame(client);
        if (error.empty() && !options.mapFile.empty())
            error = content::GameScene::registerFromFile(client, mapFile, nullptr);
        if (!error.empty()) return nullptr;
        client.settings().setString("Name", name);
        // Bots read the same language on every machine, so the same seed logs the same texts.
        menus::LanguageController::setSystemLanguage(client, "en");
        const bool creator = i == 0 && !joining;
        m->sessions_.push_back(s);
        m->watchers_.push_back(std::make_unique<matchlog::MatchLogWatcher>(*s, m->log_));
        m->lossListeners_.push_back(std::make_unique<LossListener>(*m, static_cast<size_t>(i)));
        s->network().addListener(*m->lossListeners_.back());
        m->bots_.push_back(std::make_unique<bots::Bot>(
            *s, *m->grid_, m->landmarks_, m->board_,
            bots::BotOptions{creator, expected, creator ? settings : bots::RoomRules{},
                             options.find == "list", options.customize}));
        client.loadScene(0);
    }
    return m;
}

void SimMatch::runIncidents() {
    for (auto& incident : incidents_) {
        if (incident.done || time() < incident.at) continue;
        auto& network = sessions_.at(incident.bot)->network();
        if (incident.drop) {
            incident.done = true;
            network.dropConnection();
            continue;
        }
        // A player who leaves is gone for good: the others start their rounds without it.
        if (left_[incident.bot]) {
            incident.done = true;
            continue;
        }
        if (incident.leavingSince < 0) {
            for (size_t i = 0; i < bots_.size(); ++i)
                if (!left_[i] && i != incident.bot)
                    bots_[i]->setExpectedPlayers(bots_[i]->expectedPlayers() - 1);
            incident.leavingSince = time();
            // In a match the bot leaves as a person does, through the pause menu's confirmation; elsewhere
            // (the lobby, between rounds) there is no match to leave and it disconnects.
            if (sessions_.at(incident.bot)->client().scene().name() == content::SceneNames::game)
                bots_.at(incident.bot)->leave();
            else
                network.disconnect();
        }
        const bool gone = !network.inRoom();
        // A leave the menus could not finish (the scene changed under it) ends by disconnecting.
        if (!gone && time() - incident.leavingSince > bots::BotTunables::leaveGiveUpSeconds)
            network.disconnect();
        if (!gone) continue;
        incident.done = true;
        left_[incident.bot] = true;
    }
}

session::GameSession* SimMatch::referee() const {
    session::GameSession* found = nullptr;
    if (local_ && local_->referees())
        local_->referees()->forEach([&found](const std::string&, session::GameSession& s) {
            if (!found) found = &s;
        });
    return found;
}

// Picks the host among the bots still playing, else the first one left, as when the host is a
// player outside this run. Null only when there are no sessions.
session::GameSession* SimMatch::watched() const {
    // The host logs why a round ended; after a hand-over the new host goes on counting.
    for (size_t i = 0; i < sessions_.size(); ++i)
        if (!left_[i] && sessions_[i]->network().isHost()) return sessions_[i];
    for (size_t i = 0; i < sessions_.size(); ++i)
        if (!left_[i]) return sessions_[i];
    return sessions_.empty() ? nullptr : sessions_.front();
}

void SimMatch::step() {
    runIncidents();
    for (size_t i = 0; i < bots_.size(); ++i)
        if (!left_[i]) bots_[i]->step();
    if (local_) {
        local_->frame();
    } else {
        for (auto* s : sessions_) s->frame();
    }
}

// The first session's clock serves for the whole match, even after its bot has left, because
// sessions are never taken out of the list.
double SimMatch::time() const {
    return sessions_.empty() ? 0 : sessions_.front()->client().clock().time();
}

void SimMatch::observe(const matchlog::MatchLog::Line& line) {
    session::GameSession* counted = watched();
    // A client out of any room has actor 0; what it logs there is no round of the match.
    const int client = line.value("client", -1);
    if (counted == nullptr || client <= 0 || client != counted->network().localActor()) return;
    const std::string kind = line.value("ev", std::string());
    const double t = line.value("t", 0.0);
    if (kind == "round_start") {
        current_ = SimRound{static_cast<int>(rounds_.size()) + 1, {}, {}, 0, 0, 0};
        roundStartedAt_ = t;
    } else if (current_ && kind == "dead") {
        ++current_->deaths;
    } else if (current_ && kind == "meeting") {
        ++current_->meetings;
    } else if (current_ && kind == "round_end") {
        current_->result = line.value("result", std::string());
        current_->reason = line.value("reason", std::string());
        current_->seconds = t - roundStartedAt_;
        rounds_.push_back(*current_);
        current_.reset();
        roundClockStart_ = t;
    }
}

}  // namespace jelly::sim
