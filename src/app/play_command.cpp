#include "app/play_command.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include "app/bot_party.h"
#include "app/game/screen_vision.h"
#include "app/window/headless_run.h"
#include "app/window/window_client.h"
#include "content/game_setup.h"
#include "harness/local_network.h"
#include "matchlog/match_log.h"
#include "matchlog/match_log_watcher.h"
#include "menus/exit_game.h"
#include "menus/language_controller.h"
#include "platform/realtime/net/net_connector.h"

namespace jelly::app {

namespace {

struct HostPort {
    std::string host;
    std::uint16_t port = 0;
};

std::optional<HostPort> parseHostPort(const std::string& text) {
    // Splitting at the last colon lets the host contain colons itself: "::1:7777" gives host "::1"
    // and port 7777.
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    unsigned port = 0;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, port);
    // from_chars stops at the first non-digit, so "7777x" is caught by ptr not reaching the end,
    // and an empty port by ec. The port is read as a wider unsigned so that 70000 is refused here
    // instead of wrapping when narrowed.
    if (ec != std::errc() || ptr != last || port == 0 || port > 65535) return std::nullopt;
    return HostPort{text.substr(0, colon), static_cast<std::uint16_t>(port)};
}

// Writes the player's name into the local settings the lobby reads, and selects the run's language.
bool applyChoices(engine::Client& client, const PlayOptions& o) {
    if (!o.name.empty()) client.settings().setString("Name", o.name);
    if (!o.lang.empty()) {
        if (o.lang != "en" && o.lang != "es") {
            std::fprintf(stderr, "jelly play: --lang must be \"en\" or \"es\", not \"%s\".\n",
                         o.lang.c_str());
            return false;
        }
        // For this run only: the stored choice (1 English, 0 Spanish) stays as the player left it.
        menus::LanguageController::overrideForRun(client, o.lang == "en" ? 1 : 0);
    }
    std::string problem = content::installGame(client);
    if (!problem.empty()) {
        std::fprintf(stderr, "jelly play: the game's files are damaged: %s\n", problem.c_str());
        return false;
    }
    client.loadScene(0);
    return true;
}

engine::ClientConfig playerConfig(unsigned long long seed) {
    engine::ClientConfig cfg;
    cfg.name = "player";
    cfg.seed = seed;
    return cfg;
}

int runFrames(session::GameSession& me, const window::FrameCallback& step, const PlayOptions& o) {
    std::string error;
    // Worked out anew for each drawn frame from the person's scene. It holds me by reference, so
    // the session must outlive the window or headless run that calls it.
    auto vision = [&me](render::Renderer& r) { r.setVision(game::screenVision(me.client().scene())); };
    // The size is the window's, or the screenshot's when there is no window.
    std::optional<std::pair<int, int>> size;
    if (!o.windowed.empty()) {
        // A malformed size ends the run before anything is opened. With no --windowed, the
        // defaults of WindowOptions or HeadlessOptions stand.
        size = window::WindowClient::parseSize(o.windowed);
        if (!size) {
            std::fprintf(stderr, "jelly play: --windowed takes WIDTHxHEIGHT, such as 1280x720, not \"%s\".\n",
                         o.windowed.c_str());
            return 2;
        }
    }
    if (!o.screenshot.empty()) {
        window::HeadlessOptions ho;
        ho.beforeDraw = vision;
        if (size) ho.width = size->first, ho.height = size->second;
        if (!window::runHeadless(o.frames, o.screenshot, step, me, &error, ho)) {
            std::fprintf(stderr, "jelly play: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    window::WindowOptions wo;
    if (size) {
        wo.width = size->first;
        wo.height = size->second;
    }
    window::WindowClient win(wo);
    if (!win.open(&error)) {
        std::fprintf(stderr, "jelly play: %s\n", error.c_str());
        return 1;
    }
    win.setBeforeDraw(vision);
    win.run(step, me);
    return 0;
}

}  // namespace

// The match log of every player program of this run, written as they see things happen.
class PlayLog {
  public:
    bool open(const std::string& file) {
        if (file.empty()) return true;
        out_.open(file, std::ios::trunc);
        if (!out_) {
            std::fprintf(stderr, "jelly play: cannot write the match log to %s.\n", file.c_str());
            return false;
        }
        log_ = std::make_unique<matchlog::MatchLog>(&out_);
        return true;
    }
    void watch(session::GameSession& s) {
        if (log_) watchers_.push_back(std::make_unique<matchlog::MatchLogWatcher>(s, *log_));
    }
    // The watchers listen to the sessions, so they go before the sessions do.
    struct Watching {
        PlayLog& log;
        ~Watching() { log.watchers_.clear(); }
    };

  private:
    std::ofstream out_;
    std::unique_ptr<matchlog::MatchLog> log_;
    std::vector<std::unique_ptr<matchlog::MatchLogWatcher>> watchers_;
};

unsigned long long playSeed(const PlayOptions& o) {
    // Tests whether a seed was given, not its value, so --seed 0 is honoured.
    if (o.seed) return *o.seed;
    std::random_device device;
    return (static_cast<unsigned long long>(device()) << 32) ^ device();
}

int runPlay(const PlayOptions& o) {
    const unsigned long long seed = playSeed(o);
    PlayLog log;
    if (!log.open(o.log)) return 2;
    if (o.bots < 0 || o.bots > 9) {
        std::fprintf(stderr, "jelly play: --bots must be between 0 and 9, not %d.\n", o.bots);
        return 2;
    }
    if (!o.connect.empty()) {
        if (o.autoplay) {
            std::fprintf(
                stderr, "jelly play: --autoplay plays with the bots of this process; leave out --connect.\n");
            return 2;
        }
        auto hp = parseHostPort(o.connect);
        if (!hp) {
            std::fprintf(stderr,
                         "jelly play: --connect takes HOST:PORT, such as 127.0.0.1:7777, not \"%s\".\n",
                         o.connect.c_str());
            return 2;
        }
        realtime::net::NetConnector connector(hp->host, hp->port);
        session::GameSession me(playerConfig(seed), connector);
        PlayLog::Watching watching{log};
        if (!applyChoices(me.client(), o)) return 1;
        log.watch(me);
        return runFrames(
            me,
            [&] {
                me.frame();
                return !menus::ExitGame::requested(me.client());
            },
            o);
    }
    harness::LocalNetwork net;
    net.useReferees([](engine::Client& client) { return content::installGame(client); });
    PlayLog::Watching watching{log};
    auto& me = net.addSession(playerConfig(seed));
    if (!applyChoices(me.client(), o)) return 1;

    BotParty party;
    std::string problem;
    if (!party.add(net, o.bots, seed, content::assetsDir(), &problem)) {
        std::fprintf(stderr, "jelly play: the game's files are damaged: %s\n", problem.c_str());
        return 1;
    }
    if (o.autoplay && !party.autoplay(me, o.bots + 1, content::assetsDir(), &problem)) {
        std::fprintf(stderr, "jelly play: the game's files are damaged: %s\n", problem.c_str());
        return 1;
    }
    for (auto* s : net.sessions()) log.watch(*s);
    return runFrames(
        me,
        [&] {
            party.step(me);
            net.frame();
            return !menus::ExitGame::requested(me.client());
        },
        o);
}

}  // namespace jelly::app
