#include "tasks/minigames/cable_template.h"

#include <string>
#include <tuple>

#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/cable_game.h"
#include "tasks/minigames/cable_piece.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
// Where each cable's socket should point, shown under it as the hint.
constexpr const char* kHints[4] = {"\u2191", "\u2192", "\u2190", "\u2193"};
}  // namespace

CableScreen CableTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    using engine::Theme;
    using Size = Theme::FontSize;
    static_assert(TaskTunables::cableCount == std::tuple_size_v<decltype(CableScreen::cables)>);
    const engine::ScreenBuilder ui(s);
    const auto frame =
        TaskScreens::miniGameFrame(ui, parent, "Task_Cables", "Cables", engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    CableScreen ids{frame.root, frame.window, {}, {}, {}};
    auto& master = TaskScreens::addGame<CableGame>(root);
    master.movedSound = std::string(TaskNames::movedSound);
    ids.hint = TaskScreens::hint(ui, win, "Turn every piece to match its socket.", 170, 680);
    for (int i = 1; i <= TaskTunables::cableCount; ++i) {
        const float x = -270.0f + 180.0f * static_cast<float>(i - 1);
        auto& socket =
            ui.panel(&win, "Socket" + std::to_string(i), engine::at({x, 10}, {150, 150}), Theme::inset);
        auto& button = ui.imageButton(&socket, std::string(TaskNames::cablePrefix) + std::to_string(i),
                                      engine::at({0, 0}, {120, 120}), "cable_piece", Theme::piece);
        auto& cable = button.gameObject().addComponent<CablePiece>(i, master);
        button.addListener([&cable] { cable.turnToNext(); });
        ui.text(&win, "Goal" + std::to_string(i), engine::at({x, -110}, {150, 50}), kHints[i - 1],
                Size::subtitle);
        master.cableButtons.push_back(button.gameObject().id());
        ids.cables[static_cast<size_t>(i - 1)] = button.gameObject().id();
    }
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&master] { master.closeMiniGame(); });
    master.close = close.gameObject().id();
    ids.close = master.close;
    return ids;
}

}  // namespace jelly::tasks
