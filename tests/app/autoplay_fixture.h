#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/bot_party.h"
#include "content/game_setup.h"
#include "core/game_data.h"
#include "harness/local_network.h"
#include "platform/engine/scene.h"

namespace jelly::app::test {

// A person's client played by a bot, as with --autoplay, and a party of bots on one in-process network, in a
// folder of its own under the system's temporary folder; stepped with the bots.
class AutoplayFixture : public ::testing::Test {
  protected:
    void TearDown() override { stop(); }
    void stop() {
        // The bots hold their sessions, so they go first.
        party_.reset();
        net_.reset();
        if (!root_.empty()) std::filesystem::remove_all(root_);
    }
    // Starts afresh in `folder` (the process id is added): the person's client at the lobby with a bot at
    // its controls, and `bots` bots on their way in, all on `seed`. Returns the error, empty when started.
    std::string begin(const std::string& folder, int bots, std::uint64_t seed) {
        stop();
        root_ = std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        net_ = std::make_unique<harness::LocalNetwork>();
        me_ = &net_->addSession("player", root_, seed);
        party_ = std::make_unique<BotParty>();
        if (std::string error = content::installGame(me_->client()); !error.empty()) return error;
        me_->client().loadScene(0);
        std::string error;
        if (!party_->add(*net_, bots, seed, content::assetsDir(), &error))
            return error.empty() ? "the bots did not start" : error;
        if (!party_->autoplay(*me_, bots + 1, content::assetsDir(), &error))
            return error.empty() ? "no bot took the person's controls" : error;
        return {};
    }
    bool run(const std::function<bool()>& pred, double seconds) {
        return net_->runUntil(
            [&] {
                party_->step(*me_);
                return pred();
            },
            seconds);
    }
    int state() const { return core::GameData::statics(me_->client()).gameState; }
    engine::Scene& scene() { return me_->client().scene(); }

    std::filesystem::path root_;
    std::unique_ptr<harness::LocalNetwork> net_;
    session::GameSession* me_ = nullptr;
    std::unique_ptr<BotParty> party_;
};

}  // namespace jelly::app::test
