#include "tasks/minigames/stabiliser_template.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/stabiliser_button.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"

namespace jelly::tasks {

namespace {
constexpr engine::Vec2 kBarSize{440, 46};
constexpr engine::Vec2 kMarkSize{8, 66};
constexpr engine::Vec2 kButtonSize{150, 76};
constexpr float kBarX = -70, kButtonX = 250;
// Rows are 100 apart and buttons 76 high, which leaves 24 between neighbouring buttons.
constexpr float kRowY[StabiliserScreen::bars] = {90, -10, -110};
}  // namespace

StabiliserScreen StabiliserTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    using engine::Theme;
    const engine::ScreenBuilder ui(s);
    const auto frame = TaskScreens::miniGameFrame(ui, parent, "Task_Stabiliser", "Estabilizador",
                                                  engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    StabiliserScreen ids{frame.root, frame.window, {}, {}, {}, {}, {}, {}};
    auto& master = TaskScreens::addGame<StabiliserGame>(root);
    master.wrong = "stabiliser_wrong";
    ids.hint = TaskScreens::hint(ui, win, "Hold each button; let go when its bar reaches the mark.", 170);
    for (size_t i = 0; i < StabiliserScreen::bars; ++i) {
        const std::string n = std::to_string(i + 1);
        ui.panel(&win, "Track" + n, engine::at({kBarX, kRowY[i]}, kBarSize), Theme::inset);
        auto& target = ui.image(&win, std::string(StabiliserGame::targetPrefix) + n,
                                engine::at({kBarX, kRowY[i]}, kBarSize), "stab_target", Theme::mutedInk);
        auto& fill = ui.image(&target, std::string(StabiliserGame::fillPrefix) + n,
                              engine::at({0, 0}, kBarSize), "stab_fill", Theme::accent);
        fill.getComponent<engine::Image>()->fillAmount = 0;
        auto& mark = ui.image(&target, std::string(StabiliserGame::markName), engine::at({0, 0}, kMarkSize),
                              "stab_mark", Theme::highlight);
        mark.getComponent<engine::Image>()->raycastTarget = false;
        auto& button =
            ui.imageButton(&win, std::string(StabiliserGame::buttonPrefix) + n,
                           engine::at({kButtonX, kRowY[i]}, kButtonSize), "stab_button", Theme::secondary);
        ui.boldText(&button.gameObject(), "Label", engine::at({0, 0}, kButtonSize), "HOLD",
                    Theme::FontSize::control);
        button.gameObject().addComponent<engine::SoundSource>();
        auto& hold = button.gameObject().addComponent<StabiliserButton>(master, i);
        hold.fillBars = fill.id();
        hold.filling = "stabiliser_filling";
        button.addListener([&hold] { hold.startHolding(); });
        master.fillBars[i] = ids.fills[i] = fill.id();
        master.targetBars[i] = ids.targets[i] = target.id();
        master.holdButtons[i] = ids.buttons[i] = button.gameObject().id();
        ids.marks[i] = mark.id();
    }
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&master] { master.closeMiniGame(); });
    master.close = ids.close = close.gameObject().id();
    return ids;
}

}  // namespace jelly::tasks
