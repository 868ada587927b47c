#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bots/bot_context.h"
#include "bots/mini_game_solver.h"
#include "bots/nav_grid.h"
#include "bots/walker.h"
#include "core/mini_game.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"
#include "tasks/minigames/stabiliser_game.h"
#include "tasks/task_templates.h"

namespace jelly::bots {
namespace {

// A bot's hands on one open mini-game, on a client of its own: it looks every other frame as bots do, and
// the test watches what the mini-game's screen does.
class SolverRun {
  public:
    SolverRun(const std::filesystem::path& root, int taskId, std::uint64_t seed)
        : client_(jelly::test::makeQuietClient(root)),
          grid_({0, 0}, 1, 1, 1),
          walker_(grid_),
          controls_(*client_),
          context_{controls_, walker_, client_->random(), board_, landmarks_} {
        client_->random().reseed(seed);
        tasks::registerTaskTemplates(client_->templates());
        client_->registerScene(2, "Game", [](engine::Scene&) {});
        client_->loadScene(2);
        auto* game = client_->scene().instantiate(std::string(core::screenTemplateOf(taskId)));
        game->setName("task");
        task_ = game->id();
    }
    engine::Scene& scene() { return client_->scene(); }
    engine::GameObject* task() { return scene().findById(task_); }

    // Runs until the mini-game has been sent off by its tablet; false when that takes longer than `limit`.
    bool solve(double limit) {
        while (client_->clock().time() < limit) {
            // Runs on every frame, also on those where the solver does not look, so a tap lasts
            // for exactly one client frame.
            controls_.releaseTaps();
            if (client_->clock().frame() % 2 == 0) {
                BotView view;
                view.time = client_->clock().time();
                // A screen that is being destroyed no longer counts as open, which leaves the
                // solver free to turn to the tablet.
                if (auto* t = scene().find("task"); t && !t->isBeingDestroyed()) view.openTask = t->id();
                if (!view.openTask && !scene().findWithTag("Tablet")) return true;
                // Remembered for good, since the tablet is gone again by the time solve returns
                // true.
                sawTablet_ = sawTablet_ || scene().findWithTag("Tablet");
                solver_.step(view, context_, scene());
            }
            // Sounds are taken on every frame, not just when the bot looks, and before the next
            // frame adds more. Each wrong-mark clip adds one.
            if (auto* t = task())
                if (auto* sound = t->getComponent<engine::SoundSource>())
                    for (const auto& e : sound->takeEvents()) wrongs_ += e.clip == "stabiliser_wrong";
            client_->frame();
        }
        return false;
    }
    bool sawTablet() const { return sawTablet_; }
    int wrongs() const { return wrongs_; }

  private:
    std::unique_ptr<engine::Client> client_;
    NavGrid grid_;
    Walker walker_;
    BotControls controls_;
    RoomCodeBoard board_;
    std::vector<engine::Vec2> landmarks_;
    // Built from the members above it, so it must stay declared after them: members are
    // initialised in declaration order, whatever the constructor's list says.
    BotContext context_;
    MiniGameSolver solver_;
    engine::ObjectId task_ = 0;
    bool sawTablet_ = false;
    int wrongs_ = 0;
};

struct Game {
    const char* name;
    int taskId;
};

class MiniGameSolverTest : public ::testing::TestWithParam<Game> {
  protected:
    jelly::test::TempFolder root_{"jelly-solvers"};
};

TEST_P(MiniGameSolverTest, ABotFinishesTheMiniGameThroughItsControlsAndSendsTheTablet) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SolverRun run(root_.path(), GetParam().taskId, seed);
        // The limit of 25 is in seconds of the client's own clock, so the speed of the machine
        // does not matter.
        EXPECT_TRUE(run.solve(25)) << "seed " << seed;
        EXPECT_TRUE(run.sawTablet()) << "seed " << seed << ": the screen closed without its tablet";
    }
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameSolverTest,
                         ::testing::Values(Game{"Crowbar", 1}, Game{"Microbes", 7}, Game{"Stabiliser", 6}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(StabiliserSolverTest, TheBotSometimesMissesAMarkAndTriesAgain) {
    jelly::test::TempFolder root{"jelly-solvers"};
    int runsWithMiss = 0, runsClean = 0;
    // Each run lands in one of the two counts. The seeds are fixed, so a change to the solver's
    // use of random numbers can shift the split, and both counts must stay above zero.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SolverRun run(root.path(), 6, seed);
        ASSERT_TRUE(run.solve(25)) << "seed " << seed;
        (run.wrongs() > 0 ? runsWithMiss : runsClean) += 1;
    }
    EXPECT_GT(runsWithMiss, 0) << "a bot that never misses plays unlike a person";
    EXPECT_GT(runsClean, 0) << "a bot that always misses never learns the bars";
}

}  // namespace
}  // namespace jelly::bots
