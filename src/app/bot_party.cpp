#include "app/bot_party.h"

#include <unistd.h>

#include <cstdint>
#include <system_error>

#include "bots/bot_tunables.h"
#include "content/game_setup.h"
#include "content/map_loader.h"

namespace jelly::app {

BotParty::~BotParty() {
    // Bots go before their folder. The error_code form of remove_all reports failure without
    // throwing, since an exception leaving a destructor would end the program.
    bots_.clear();
    autoplayer_.reset();
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

bool BotParty::loadMap(const std::filesystem::path& assets, std::string* error) {
    // Both add and autoplay come through here. Loading again would list each station twice in
    // landmarks_ and replace the grid that earlier bots were built on.
    if (grid_) return true;
    auto map = content::MapLoader::loadFile(assets / "maps" / "base.json");
    if (!map.map) {
        if (error) *error = map.error;
        return false;
    }
    grid_ = std::make_unique<bots::NavGrid>(
        bots::NavGrid::fromMap(*map.map, bots::BotTunables::gridCell, bots::BotTunables::wallClearance));
    for (const auto& s : map.map->stations) landmarks_.push_back(s.at);
    return true;
}

bool BotParty::autoplay(session::GameSession& person, int players, const std::filesystem::path& assets,
                        std::string* error) {
    if (!loadMap(assets, error)) return false;
    autoplayer_ = std::make_unique<bots::Bot>(
        person, *grid_, landmarks_, board_,
        bots::BotOptions{.creator = true, .expectedPlayers = players, .customize = true});
    // A bot's own client is drawn by nobody, but this one is the person's screen.
    person.client().setScreenDrawn(true);
    return true;
}

bool BotParty::add(harness::LocalNetwork& net, int count, std::uint64_t seed,
                   const std::filesystem::path& assets, std::string* error) {
    if (!loadMap(assets, error)) return false;
    // The bots' settings and data live in a folder of this run's own, removed when the party goes.
    if (root_.empty()) {
        root_ =
            std::filesystem::temp_directory_path() / ("jelly-bots-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(root_);
    }
    const auto& root = root_;
    const int players = static_cast<int>(bots_.size()) + count + 1;
    for (int i = 0; i < count; ++i) {
        const int n = static_cast<int>(bots_.size()) + 1;
        auto& s =
            net.addSession("bot" + std::to_string(n), root, seed * 1000 + static_cast<std::uint64_t>(n));
        std::string problem = content::installGame(s.client(), assets);
        if (!problem.empty()) {
            if (error) *error = problem;
            return false;
        }
        s.client().settings().setString("Name", "Bot " + std::to_string(n));
        s.client().loadScene(0);
        bots_.push_back(std::make_unique<bots::Bot>(
            s, *grid_, landmarks_, board_,
            bots::BotOptions{.creator = false, .expectedPlayers = players, .customize = true}));
    }
    return true;
}

void BotParty::step(session::GameSession& host) {
    // The code is posted before the bots step and, once set, is not replaced.
    if (board_.code.empty() && host.network().inRoom()) board_.code = host.network().room()->name;
    if (autoplayer_) autoplayer_->step();
    for (auto& b : bots_) b->step();
}

}  // namespace jelly::app
