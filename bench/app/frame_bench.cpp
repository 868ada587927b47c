#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/bot_party.h"
#include "app/game/screen_vision.h"
#include "app/render/screenshot.h"
#include "content/game_setup.h"
#include "core/game_data.h"
#include "core/game_states.h"

namespace jelly::app {
namespace {

constexpr int kBots = 9;
constexpr std::uint64_t kSeed = 11;
// Game seconds the room may take from the logo into a running round before the benchmark gives up.
constexpr double kStartLimit = 120;

// What a person's machine does for one frame of a ten-player round: the player's own client and the nine bot
// clients step (with --autoplay a bot plays the person's client), then the person's screen is drawn
// off-screen at 1280x720 by the software renderer. The lobby and the round's start are not timed.
void BM_TenPlayerRoundFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    const auto root =
        std::filesystem::temp_directory_path() / ("jelly-frame-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    {
        harness::LocalNetwork net;
        auto& me = net.addSession("player", root, kSeed);
        if (!content::installGame(me.client()).empty()) {
            state.SkipWithError("the game's files are damaged");
            return;
        }
        me.client().loadScene(0);
        BotParty party;
        std::string error;
        if (!party.add(net, kBots, kSeed, content::assetsDir(), &error) ||
            !party.autoplay(me, kBots + 1, content::assetsDir(), &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto frame = [&] {
            party.step(me);
            net.frame();
        };
        const bool started = net.runUntil(
            [&] {
                party.step(me);
                return core::GameData::statics(me.client()).gameState == core::GameStates::Playing;
            },
            kStartLimit);
        if (!started) {
            state.SkipWithError("no round started");
            return;
        }
        render::Screenshot shot(1280, 720);
        if (!shot.ok()) {
            state.SkipWithError(shot.error().c_str());
            return;
        }
        for (auto _ : state) {
            frame();
            if (draw) {
                shot.renderer().setVision(game::screenVision(me.client().scene()));
                shot.draw(me.client().scene());
            }
            benchmark::ClobberMemory();
        }
    }
    std::filesystem::remove_all(root);
}
// Argument 1: simulate and draw (the figure that must stay under 8 ms); 0: simulate only, to tell the two
// apart.
BENCHMARK(BM_TenPlayerRoundFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1800);

}  // namespace
}  // namespace jelly::app
