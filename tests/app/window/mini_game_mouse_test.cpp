#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "app/window/input_router.h"
#include "core/mini_game.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "tasks/minigames/crowbar.h"
#include "tasks/minigames/stabiliser_button.h"
#include "tasks/minigames/stabiliser_game.h"
#include "tasks/task_names.h"
#include "tasks/task_templates.h"
#include "window_fixture.h"

namespace jelly::window::testing {
namespace {

// One mini-game opened on its own, played with the mouse through the window's input, frame by frame.
class MiniGameMouse : public WindowFixture {
  protected:
    void open(int taskId) {
        tasks::registerTaskTemplates(client_->templates());
        scene_ = &build([taskId](engine::Scene& s) {
            s.instantiate(std::string(core::screenTemplateOf(taskId)))->setName("task");
        });
        client_->frames(2);
    }
    bool tablet() { return scene_->findWithTag("Tablet") != nullptr; }
    // A control's centre in window pixels (the window is the 1280x720 canvas, y down).
    SDL_Point pixelOf(const std::string& name) {
        const auto c = scene_->find(name)->getComponent<engine::RectTransform>()->canvasRect().center();
        return {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(720 - c.y))};
    }
    void send(const SDL_Event& e) { router_.handle(e, *scene_, client_->input()); }
    void frame() {
        client_->frame();
        router_.afterFrame(client_->input());
    }
    void click(const std::string& name) {
        const auto p = pixelOf(name);
        send(mouseButton(p.x, p.y, true));
        frame();
        send(mouseButton(p.x, p.y, false));
        frame();
    }

    engine::Scene* scene_ = nullptr;
    InputRouter router_;
};

TEST_F(MiniGameMouse, TheCrowbarIsPriedWithTheHeldMouseThenDraggedOutAndLetGo) {
    open(1);
    auto p = pixelOf("Crowbar");
    send(mouseButton(p.x, p.y, true));
    frame();
    // Rocked to and fro until the smoke goes.
    for (int k = 0; k < 600 && scene_->find("Smoke"); ++k) {
        // Even steps go right and odd ones come back, so the pointer swings between its start and
        // 20 pixels beside it without drifting. The 600-frame cap ends the loop if the smoke
        // stays.
        p.x += k % 2 == 0 ? 20 : -20;
        send(mouseMotion(p.x, p.y));
        frame();
    }
    ASSERT_EQ(scene_->find("Smoke"), nullptr) << "the part never came loose";
    for (int k = 0; k < 10; ++k) {
        // Ten steps of 20 move the pointer 200 pixels down the window.
        p.y += 20;
        send(mouseMotion(p.x, p.y));
        frame();
    }
    EXPECT_NEAR(pixelOf("Crowbar").y, p.y, 1) << "the freed part follows the mouse";
    send(mouseButton(p.x, p.y, false));
    for (int k = 0; k < 120 && !tablet(); ++k) frame();
    EXPECT_TRUE(tablet());
}

TEST_F(MiniGameMouse, MicrobesAreClickedAway) {
    open(7);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FALSE(tablet());
        click(std::string(tasks::TaskNames::microbePrefix) + std::to_string(k));
    }
    EXPECT_TRUE(tablet());
}

TEST_F(MiniGameMouse, AStabiliserButtonFillsWhileTheMouseHoldsItAndStopsWhenItSlidesOff) {
    open(6);
    auto* master = scene_->find("task")->getComponent<tasks::StabiliserGame>();
    const auto target = [&](int bar) { return master->targetValue(static_cast<size_t>(bar)); };
    for (int bar = 0; bar < 3; ++bar) {
        const auto p = pixelOf("EstabilizadorBoton" + std::to_string(bar + 1));
        send(mouseButton(p.x, p.y, true));
        for (int k = 0; k < 200 && master->barValue(static_cast<size_t>(bar)) < target(bar); ++k) frame();
        if (bar < 2) {
            send(mouseButton(p.x, p.y, false));
        } else {
            // The last one is let go of by sliding off the button with the mouse still down.
            send(mouseMotion(p.x, p.y - 200));
        }
        frame();
        const auto* hold = scene_->find("EstabilizadorBoton" + std::to_string(bar + 1))
                               ->getComponent<tasks::StabiliserButton>();
        EXPECT_FALSE(hold->isHolding) << "bar " << bar;
    }
    send(mouseButton(640, 160, false));
    frame();
    EXPECT_TRUE(tablet());
}

}  // namespace
}  // namespace jelly::window::testing
