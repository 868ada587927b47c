#include "tasks/minigames/clean_template.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/dirt_spot.h"
#include "tasks/minigames/repair_names.h"
#include "tasks/minigames/teleport_panel_repair.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"

namespace jelly::tasks {

namespace {
constexpr engine::Color kLens{0.2f, 0.55f, 0.75f, 1};
constexpr engine::Color kDirt{0.42f, 0.3f, 0.16f, 1};
// Spots must stay under 80 on a side to keep their gaps: in kSpots the upper row's lowest y is 60
// and the lower row's highest is -20, while neighbours within a row are at least 100 apart in x.
constexpr engine::Vec2 kSpotSize{74, 74};
// Where the spots lie on the lens, none touching another, so a rub from one to the next comes onto each.
constexpr engine::Vec2 kSpots[RepairTunables::dirtSpots] = {
    {-230, 90},  {-110, 120}, {20, 80}, {150, 115}, {250, 60},
    {-240, -60}, {-120, -20}, {0, -90}, {130, -40}, {240, -100},
};
}  // namespace

CleanScreen CleanTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    using engine::Theme;
    using Size = Theme::FontSize;
    const engine::ScreenBuilder ui(s);
    auto& loc = s.client().localization();
    const auto frame = TaskScreens::miniGameFrame(ui, parent, "Task_tptask",
                                                  loc.pick("Teleport panel", "Panel del teletransporte"),
                                                  engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    CleanScreen ids{frame.root, frame.window, {}, {}, {}, {}};
    auto& master = root.addComponent<TeleportPanelRepair>();
    master.put = std::string(RepairNames::put);
    master.swipe = std::string(RepairNames::swipe);
    root.addComponent<engine::SoundSource>();
    ids.hint = TaskScreens::hint(
        ui, win,
        loc.pick("Hold the button and rub every dirt spot away.", "Mantén pulsado y frota cada mancha."),
        185);
    auto& lens = ui.panel(&win, "Lens", engine::at({0, 0}, {640, 330}), kLens);
    lens.getComponent<engine::Image>()->raycastTarget = false;
    for (int i = 1; i <= RepairTunables::dirtSpots; ++i) {
        const auto at = kSpots[static_cast<size_t>(i - 1)];
        auto& spot = ui.image(&win, std::string(RepairNames::dirtPrefix) + std::to_string(i),
                              engine::at(at, kSpotSize), "dirt", kDirt);
        spot.getComponent<engine::Image>()->raycastTarget = false;
        spot.addComponent<engine::ClipPlayer>().addClip({std::string(RepairNames::wipeClip),
                                                         RepairTunables::wipeClip,
                                                         false,
                                                         {},
                                                         std::string(RepairNames::cleanComplete)});
        spot.addComponent<engine::SoundSource>();
        spot.addComponent<DirtSpot>(master).clean = std::string(RepairNames::clean);
        ids.spots[static_cast<size_t>(i - 1)] = spot.id();
    }
    auto& fingerHint =
        ui.boldText(&win, RepairNames::fingerHint, engine::at(kSpots[0] + engine::Vec2{0, -70}, {80, 60}),
                    "\u261D", Size::heading, Theme::highlight);
    ids.fingerHint = master.fingerHint = fingerHint.gameObject().id();
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&master] { master.close(); });
    ids.close = close.gameObject().id();
    return ids;
}

}  // namespace jelly::tasks
