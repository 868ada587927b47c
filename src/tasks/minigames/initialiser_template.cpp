#include "tasks/minigames/initialiser_template.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/initialiser_game.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"

namespace jelly::tasks {

InitialiserScreen InitialiserTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    using engine::Theme;
    using Size = Theme::FontSize;
    const engine::ScreenBuilder ui(s);
    const auto frame = TaskScreens::miniGameFrame(ui, parent, "Task_Inicializador", "Initialiser",
                                                  engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    InitialiserScreen ids{frame.root, frame.window, {}, {}, {}, {}};
    auto& master = TaskScreens::addGame<InitialiserGame>(root);
    TaskScreens::hint(ui, win, "Switch it on, then come back when it is ready.", 160, 680);
    auto& power = ui.imageButton(&win, TaskNames::initialiserPower, engine::at({-170, -10}, {200, 200}),
                                 "power_switch", Theme::danger);
    power.addListener([&master] { master.powerOn(); });
    auto& screen = ui.panel(&win, "InitScreen", engine::at({150, -10}, {330, 200}), Theme::inset);
    auto& display =
        ui.panel(&screen, TaskNames::initialiserDisplay, engine::at({0, 50}, {290, 60}), Theme::accent);
    ui.boldText(&display, "Starting", engine::at({0, 0}, {290, 60}), "STARTING UP", Size::control);
    display.setActive(false);
    auto& seconds = ui.boldText(&screen, TaskNames::initialiserSeconds, engine::at({0, -40}, {310, 70}), "",
                                Size::subtitle, Theme::highlight);
    master.power = ids.power = power.gameObject().id();
    master.startingDisplay = ids.display = display.id();
    master.secondsText = ids.seconds = seconds.gameObject().id();
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&master] { master.closeMiniGame(); });
    master.close = ids.close = close.gameObject().id();
    return ids;
}

}  // namespace jelly::tasks
