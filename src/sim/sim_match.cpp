#include "sim/sim_match.h"

#include <unistd.h>

#include <charconv>

#include "bots/bot_tunables.h"
#include "content/game_scene.h"
#include "content/game_setup.h"
#include "content/map_loader.h"
#include "platform/realtime/net/net_connector.h"
#include "sim/sim_settings.h"

namespace jelly::bots {

namespace {

std::string checkOptions(const SimOptions& o) {
    if (o.players < 3 || o.players > 10) return "--players must be 3 to 10, not " + std::to_string(o.players);
    if (o.rounds < 1) return "--rounds must be at least 1, not " + std::to_string(o.rounds);
    if (!(o.maxMinutes > 0)) return "--max-minutes must be more than 0";
    return {};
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
    return std::make_unique<realtime::net::NetConnector>(address.substr(0, colon),
                                                         static_cast<std::uint16_t>(port));
}

}  // namespace

SimMatch::SimMatch(std::ostream* logOut) : log_(logOut) {}

SimMatch::~SimMatch() {
    watchers_.clear();
    bots_.clear();
    remote_.clear();
    local_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::unique_ptr<SimMatch> SimMatch::create(const SimOptions& options, std::ostream* logOut,
                                           std::string& error) {
    error = checkOptions(options);
    if (!error.empty()) return nullptr;
    const auto settings = SimSettings::parse(options.settings, error);
    if (!error.empty()) return nullptr;
    const std::filesystem::path mapFile = options.mapFile.empty() ? game::assetsDir() / "maps" / "base.json"
                                                                  : std::filesystem::path(options.mapFile);
    const auto map = content::MapLoader::loadFile(mapFile);
    if (!map.ok()) {
        error = map.error;
        return nullptr;
    }

    std::unique_ptr<SimMatch> m(new SimMatch(logOut));
    m->log_.observe([raw = m.get()](const MatchLog::Line& line) { raw->observe(line); });
    m->grid_ = NavGrid::fromMap(*map.map, BotTunables::gridCell, BotTunables::wallClearance);
    for (const auto& s : map.map->stations) m->landmarks_.push_back(s.at);
    m->root_ =
        std::filesystem::temp_directory_path() / ("jelly-sim-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(m.get())));
    if (options.connect.empty()) {
        m->local_ = std::make_unique<harness::LocalNetwork>(server::LinkConditions{}, options.seed);
    } else {
        m->connector_ = connectorFor(options.connect, error);
        if (!m->connector_) return nullptr;
    }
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
        error = game::installGame(client);
        if (error.empty() && !options.mapFile.empty())
            error = content::GameScene::registerFromFile(client, mapFile, nullptr);
        if (!error.empty()) return nullptr;
        client.settings().setString("Name", name);
        if (i == 0)
            for (const auto& [key, value] : settings) client.settings().setFloat(key, value);
        m->sessions_.push_back(s);
        m->watchers_.push_back(std::make_unique<MatchLogWatcher>(*s, m->log_));
        m->bots_.push_back(std::make_unique<Bot>(*s, *m->grid_, m->landmarks_, m->board_,
                                                 BotOptions{i == 0, options.players}));
        client.loadScene(0);
    }
    return m;
}

void SimMatch::step() {
    for (auto& b : bots_) b->step();
    if (local_) {
        local_->frame();
    } else {
        for (auto* s : sessions_) s->frame();
    }
}

double SimMatch::time() const {
    return sessions_.empty() ? 0 : sessions_.front()->client().clock().time();
}

void SimMatch::observe(const MatchLog::Line& line) {
    if (sessions_.empty() || line.value("client", -1) != sessions_.front()->network().localActor()) return;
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

}  // namespace jelly::bots
