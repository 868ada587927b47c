#include "tasks/minigames/microbe_template.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/microbe.h"
#include "tasks/minigames/microbe_game.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"

namespace jelly::tasks {

namespace {
// Where the microbes lie on the dish, from its centre (canvas pixels).
constexpr engine::Vec2 kSpots[MicrobeScreen::microbeCount] = {{-120, 90}, {40, 120},   {140, 20},
                                                              {-20, -10}, {-140, -60}, {90, -110}};
constexpr engine::Vec2 kDishSize{460, 360};
// Half a microbe is 48, so upright pictures stay inside the dish: the highest spot reaches 120 +
// 48 = 168 of 180, the widest 140 + 48 = 188 of 230.
constexpr engine::Vec2 kMicrobeSize{96, 96};
}  // namespace

MicrobeScreen MicrobeTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    using engine::Theme;
    const engine::ScreenBuilder ui(s);
    const auto frame =
        TaskScreens::miniGameFrame(ui, parent, "Task_Microbes", "Lab", engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    MicrobeScreen ids{frame.root, frame.window, {}, {}, {}, {}, {}};
    auto& master = TaskScreens::addGame<MicrobeGame>(root);
    master.microbePictures = {"microbe:1", "microbe:2", "microbe:3", "microbe:4"};
    ids.hint = TaskScreens::hint(ui, win, "Tap every microbe on the dish.", 180);
    auto& dish = ui.image(&win, "Dish", engine::at({0, -30}, kDishSize), "petri_dish", Theme::inset);
    auto& splashes = ui.node(&dish, "Splashes", engine::at({0, 0}, kDishSize));
    ids.dish = dish.id();
    ids.splashes = splashes.id();
    for (int i = 0; i < MicrobeScreen::microbeCount; ++i) {
        auto& button =
            ui.imageButton(&dish, std::string(TaskNames::microbePrefix) + std::to_string(i + 1),
                           engine::at(kSpots[i], kMicrobeSize), "microbe:1", engine::Color{1, 1, 1, 1});
        auto& microbe = button.gameObject().addComponent<Microbe>(master);
        microbe.splashEffects = {"splash:1", "splash:2", "splash:3", "splash:4"};
        microbe.parent = splashes.id();
        microbe.smash = "microbe_smash";
        button.addListener([&microbe] { microbe.splashAway(); });
        ids.microbes[static_cast<size_t>(i)] = button.gameObject().id();
    }
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&master] { master.closeMiniGame(); });
    master.close = ids.close = close.gameObject().id();
    return ids;
}

}  // namespace jelly::tasks
