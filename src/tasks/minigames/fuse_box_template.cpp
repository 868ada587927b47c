#include "tasks/minigames/fuse_box_template.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/broken_fuse.h"
#include "tasks/minigames/fuse_box_repair.h"
#include "tasks/minigames/repair_names.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"

namespace jelly::tasks {

namespace {
constexpr engine::Color kBadFuse{0.85f, 0.35f, 0.15f, 1};
constexpr engine::Color kGoodFuse{0.3f, 0.85f, 0.45f, 1};
constexpr engine::Color kSocket{0.07f, 0.08f, 0.12f, 1};
constexpr engine::Vec2 kFuseSize{90, 170};
}  // namespace

FuseBoxScreen FuseBoxTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    using engine::Theme;
    const engine::ScreenBuilder ui(s);
    auto& loc = s.client().localization();
    const auto frame = TaskScreens::miniGameFrame(
        ui, parent, "Task_Fusibles", loc.pick("Fuse box", "Fusibles"), engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    FuseBoxScreen ids{frame.root, frame.window, {}, {}, {}, {}};
    auto& master = root.addComponent<FuseBoxRepair>();
    master.put = std::string(RepairNames::put);
    master.swipe = std::string(RepairNames::swipe);
    root.addComponent<engine::SoundSource>();
    ids.hint = TaskScreens::hint(ui, win,
                                 loc.pick("Hold a burnt fuse and wiggle it loose, then drag it out.",
                                          "Mantén un fusible quemado, muévelo hasta soltarlo y sácalo."),
                                 170);
    for (int i = 1; i <= RepairTunables::fuseCount; ++i) {
        const float x = -200.0f + 200.0f * static_cast<float>(i - 1);
        ui.panel(&win, "Socket" + std::to_string(i), engine::at({x, 10}, {110, 190}), kSocket);
    }
    // The new fuse waits hidden in the middle socket.
    auto& good = ui.image(&win, RepairNames::goodFuse, engine::at({0, 10}, kFuseSize), "fuse", kGoodFuse);
    good.setActive(false);
    ids.good = master.goodFuse = good.id();
    // The fuses come after the sockets, so they are drawn over them while they fall.
    for (int i = 1; i <= RepairTunables::fuseCount; ++i) {
        const float x = -200.0f + 200.0f * static_cast<float>(i - 1);
        auto& fuse = ui.image(&win, std::string(RepairNames::fusePrefix) + std::to_string(i),
                              engine::at({x, 10}, kFuseSize), "fuse", kBadFuse);
        fuse.addComponent<engine::SoundSource>();
        auto& bad = fuse.addComponent<BrokenFuse>(master);
        bad.takeFuse = std::string(RepairNames::takeFuse);
        bad.open = i == 1 ? std::string(RepairNames::open) : std::string();
        ids.fuses[static_cast<size_t>(i - 1)] = fuse.id();
    }
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&master] { master.close(); });
    ids.close = close.gameObject().id();
    return ids;
}

}  // namespace jelly::tasks
