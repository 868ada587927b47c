#include "tasks/minigames/crowbar_template.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/crowbar.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"

namespace jelly::tasks {

CrowbarScreen CrowbarTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    using engine::Theme;
    const engine::ScreenBuilder ui(s);
    const auto frame =
        TaskScreens::miniGameFrame(ui, parent, "Task_Crowbar", "Ajustar", engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    root.addComponent<engine::SoundSource>();
    CrowbarScreen ids{frame.root, frame.window, {}, {}, {}, {}, {}};
    ids.hint = TaskScreens::hint(ui, win, "Hold the crowbar and work it loose, then pull it out.", 170);
    ui.image(&win, "Housing", engine::at({0, -70}, {600, 250}), "crowbar_housing", Theme::inset);
    ids.lid = ui.image(&win, std::string(Crowbar::lidName), engine::at({0, 40}, {460, 54}), "crowbar_lid",
                       Theme::border)
                  .id();
    auto& part =
        ui.imageButton(&win, Crowbar::partName, engine::at({-40, 0}, {340, 60}), "crowbar", Theme::piece);
    auto& smoke = ui.image(&win, std::string(Crowbar::smokeName), engine::at({-170, 24}, {130, 90}),
                           "crowbar_smoke", Theme::ink);
    smoke.getComponent<engine::Image>()->raycastTarget = false;
    auto& crowbar = part.gameObject().addComponent<Crowbar>();
    crowbar.tablet = std::string(TaskNames::tabletTemplate);
    crowbar.completed = std::string(TaskNames::completedSound);
    crowbar.open = std::string(TaskNames::openSound);
    crowbar.miniGameRoot = root.id();
    crowbar.smoke = smoke.id();
    crowbar.lid = ids.lid;
    part.addListener([&crowbar] { crowbar.startHolding(); });
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&crowbar] { crowbar.closeMiniGame(); });
    crowbar.close = ids.close = close.gameObject().id();
    ids.part = part.gameObject().id();
    ids.smoke = smoke.id();
    return ids;
}

}  // namespace jelly::tasks
