#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/render/game_look_names.h"
#include "app/render/mini_game_looks.h"
#include "app/render/sprite_looks.h"
#include "bots/bot_context.h"
#include "bots/mini_game_solvers.h"
#include "bots/nav_grid.h"
#include "bots/walker.h"
#include "core/game_data.h"
#include "core/mini_game.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"
#include "tasks/task_templates.h"

namespace jelly {
namespace {

// Every mini-game's screen opened on a client of its own, with a bot's hands to try on it.
class MiniGameTableTest : public ::testing::Test {
  protected:
    MiniGameTableTest()
        : client_(test::makeQuietClient(root_.path())),
          grid_({0, 0}, 1, 1, 1),
          walker_(grid_),
          controls_(*client_),
          context_{controls_, walker_, client_->random(), board_, landmarks_} {
        tasks::registerTaskTemplates(client_->templates());
        client_->registerScene(2, "Game", [](engine::Scene&) {});
        client_->loadScene(2);
        // Both sabotages on, so that the repair screens stay open to be looked at.
        auto& state = core::GameData::statics(*client_);
        state.electricityFailing = state.teleportFailing = true;
    }
    engine::Scene& scene() { return client_->scene(); }
    engine::GameObject* open(const core::MiniGame& game) {
        auto* root = scene().instantiate(std::string(game.screenTemplate));
        if (!root) return nullptr;
        root->setName("task");
        const auto id = root->id();
        client_->frames(2);
        return scene().findById(id);
    }
    bots::BotView view() const {
        bots::BotView v;
        v.time = client_->clock().time();
        return v;
    }

    test::TempFolder root_{"jelly-mini-game-table"};
    std::unique_ptr<engine::Client> client_;
    bots::NavGrid grid_;
    bots::Walker walker_;
    bots::BotControls controls_;
    bots::RoomCodeBoard board_;
    std::vector<engine::Vec2> landmarks_;
    bots::BotContext context_;
};

void eachObject(engine::GameObject& o, const std::function<void(engine::GameObject&)>& visit) {
    visit(o);
    for (auto* child : o.children()) eachObject(*child, visit);
}

// The names the match scene gives the station groups: "<task><station>" for tasks, the bare name for repairs.
std::set<std::string> stationGroupNames() {
    std::set<std::string> names;
    for (const auto& game : core::kMiniGames) {
        if (!game.drawn()) names.insert(std::string(game.name));
        for (int sub = 1; game.drawn() && sub <= game.steps; ++sub)
            names.insert(std::string(game.name) + std::to_string(sub));
    }
    return names;
}

// True when the renderer draws that sprite with a look of its own, or deliberately draws nothing.
bool drawnByALook(const render::SpriteLooks& looks, const std::string& sprite) {
    const auto base = [](std::string_view s) { return s.substr(0, s.find(':')); };
    if (looks.has(base(sprite))) return true;
    const std::string resolved = render::gameLookName(sprite);
    return resolved.empty() || looks.has(base(resolved));
}

TEST_F(MiniGameTableTest, EveryMiniGameHasAScreenThatOnlyItsOwnSolverKnowsAndLooksForEveryPicture) {
    const auto looks = render::SpriteLooks::withDefaults();
    const auto stationGroups = stationGroupNames();
    for (const auto& game : core::kMiniGames) {
        SCOPED_TRACE(std::string(game.name));
        auto* screen = open(game);
        ASSERT_NE(screen, nullptr) << "no screen registered under " << game.screenTemplate;
        ASSERT_NE(render::MiniGameLooks::adderFor(game.id), nullptr);
        eachObject(*screen, [&](engine::GameObject& o) {
            // Bots (and the window's tests) press a control by its name in the whole scene, where a station
            // group of that name would be found instead.
            if (o.getComponent<engine::Button>()) {
                EXPECT_FALSE(stationGroups.count(o.name()))
                    << "control " << o.name() << " is named as a station";
            }
            auto* image = o.getComponent<engine::Image>();
            if (!image || image->sprite.empty()) return;
            EXPECT_TRUE(drawnByALook(looks, image->sprite))
                << o.name() << " shows \"" << image->sprite << "\", which no look draws";
        });
        // The solver chain asks every solver in turn, so each must know its own screen and no other's.
        for (const auto& other : core::kMiniGames) {
            auto solver = bots::MiniGameSolvers::make(other.id);
            ASSERT_NE(solver, nullptr) << other.name << " has no solver";
            EXPECT_EQ(solver->step(view(), context_, *screen), other.id == game.id)
                << other.name << "'s solver on " << game.name << "'s screen";
            solver->reset(context_);
        }
        scene().destroy(*screen);
        client_->frames(1);
    }
}

}  // namespace
}  // namespace jelly
