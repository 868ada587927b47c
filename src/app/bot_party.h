#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bots/bot.h"
#include "bots/nav_grid.h"
#include "harness/local_network.h"

namespace jelly::app {

// Bots that join a person's room on an in-process network: each comes in through the lobby and types the code
// of the room the person made, as friends told the code would.
class BotParty {
  public:
    BotParty() = default;
    BotParty(const BotParty&) = delete;
    BotParty& operator=(const BotParty&) = delete;
    ~BotParty();

    // Adds `count` bot sessions to the network; false with the reason when the map cannot be read.
    bool add(harness::LocalNetwork& net, int count, std::uint64_t seed, const std::filesystem::path& assets,
             std::string* error);
    // A bot plays the person's own client through its input, creating the room as the person would; the
    // room's host starts the round once `players` are in. False with the reason when the map cannot be read.
    bool autoplay(session::GameSession& person, int players, const std::filesystem::path& assets,
                  std::string* error);
    // Lets each bot look and act once; call before every network frame. `host` is the person's session.
    void step(session::GameSession& host);
    size_t size() const { return bots_.size(); }

  private:
    bool loadMap(const std::filesystem::path& assets, std::string* error);

    std::unique_ptr<bots::Bot> autoplayer_;
    std::filesystem::path root_;
    std::unique_ptr<bots::NavGrid> grid_;
    std::vector<engine::Vec2> landmarks_;
    bots::RoomCodeBoard board_;
    std::vector<std::unique_ptr<bots::Bot>> bots_;
};

}  // namespace jelly::app
