#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bots/clock_solver.h"
#include "bots/initialiser_solver.h"
#include "bots/numbers_solver.h"
#include "bots/password_solver.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"
#include "tasks/minigames/initialiser_countdown.h"
#include "tasks/minigames/initialiser_game.h"
#include "tasks/task_templates.h"

namespace jelly::bots {
namespace {

using Solver = std::function<std::optional<std::string>(const engine::GameObject&)>;

// One panel opened on a bare scene; the solver presses what it reads until the tablet shows.
class PanelSolverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        client_ = jelly::test::makeQuietClient(root_);
        tasks::registerTaskTemplates(client_->templates());
        client_->registerScene(2, "Game", [](engine::Scene&) {});
        client_->loadScene(2);
        client_->frame();
    }
    engine::Scene& scene() { return client_->scene(); }
    engine::GameObject& open(const std::string& name) {
        auto* game = scene().instantiate(name);
        EXPECT_NE(game, nullptr);
        game->setName("task");
        client_->frame();
        return *game;
    }
    bool tablet() { return scene().anyWithTag("Tablet"); }
    // Presses what the solver asks for, a frame apart, up to a bound; the number of presses.
    int solve(const engine::GameObject& root, const Solver& next, int bound = 200) {
        int presses = 0;
        while (!tablet() && presses < bound) {
            const auto control = next(root);
            if (!control) return -1;
            if (!control->empty()) {
                EXPECT_TRUE(engine::controls::press(scene(), *control)) << *control;
            }
            ++presses;
            client_->frame();
        }
        return presses;
    }

    jelly::test::TempFolder root_{"jelly-panel-solvers"};
    std::unique_ptr<engine::Client> client_;
};

TEST_F(PanelSolverTest, EachCodePanelIsSolvedFromWhatItShowsOverManyDraws) {
    struct Case {
        const char* panel;
        Solver solver;
    };
    const Case cases[] = {{"Task_Coincidencias", &NumbersSolver::next},
                          {"Task_password", &PasswordSolver::next},
                          {"Task_Oxigeno", &ClockSolver::next}};
    for (const auto& c : cases)
        for (int draw = 0; draw < 12; ++draw) {
            auto& root = open(c.panel);
            // Every other solver leaves the screen alone.
            for (const auto& other : cases)
                if (other.panel != c.panel) {
                    EXPECT_FALSE(other.solver(root)) << c.panel;
                }
            EXPECT_GT(solve(root, c.solver), 0) << c.panel << " draw " << draw;
            EXPECT_TRUE(tablet()) << c.panel << " draw " << draw;
            scene().destroy(root);
            for (auto* t : scene().findAllWithTag("Tablet")) scene().destroy(*t);
            client_->frame();
        }
}

TEST_F(PanelSolverTest, TheInitialiserIsSwitchedOnThenLeftUntilItShouldBeDone) {
    auto& station = scene().createObject("Station");
    auto& counter = station.addComponent<tasks::InitialiserCountdown>(10);
    auto& root = open("Task_Inicializador");
    auto& master = *root.getComponent<tasks::InitialiserGame>();
    master.stationCounter = &counter;
    master.onOpen();
    client_->frame();
    InitialiserSolver solver;
    BotView view;
    view.self = engine::Vec2{3, 4};
    EXPECT_EQ(solver.next(root, view), "InitPower");
    ASSERT_TRUE(engine::controls::press(scene(), "InitPower"));
    client_->frame();
    view.time = 1;
    EXPECT_EQ(solver.next(root, view), "TaskClose") << "ten seconds are not sat out";
    EXPECT_TRUE(solver.awayFrom({3, 4}, 5));
    EXPECT_FALSE(solver.awayFrom({3, 4}, 12)) << "back once the shown seconds have passed";
    EXPECT_FALSE(solver.awayFrom({30, 4}, 5)) << "other stations are not avoided";
    client_->runFor(8);
    EXPECT_EQ(solver.next(root, view), "") << "a few seconds left are waited out at the screen";
}

}  // namespace
}  // namespace jelly::bots
