#include "tasks/task_templates.h"

#include <string>

#include "core/task_catalogue.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"
#include "tasks/completion_tablet.h"
#include "tasks/hide_clip_events.h"
#include "tasks/minigames/cable_template.h"
#include "tasks/minigames/clean_template.h"
#include "tasks/minigames/code_panel_templates.h"
#include "tasks/minigames/crowbar_template.h"
#include "tasks/minigames/fuse_box_template.h"
#include "tasks/minigames/initialiser_template.h"
#include "tasks/minigames/microbe_template.h"
#include "tasks/minigames/stabiliser_template.h"
#include "tasks/task_mini_game.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Theme;
using Size = engine::Theme::FontSize;

std::string titleFor(int taskId) {
    for (const auto& t : core::kTaskCatalogue)
        if (t.id == taskId) return std::string(t.name);
    return "Station";
}

}  // namespace

PlainStationScreen TaskTemplates::buildPlain(Scene& s, GameObject* parent, int taskId) {
    const engine::ScreenBuilder ui(s);
    const auto frame = TaskScreens::miniGameFrame(ui, parent, "Task_" + titleFor(taskId), titleFor(taskId),
                                                  engine::ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    PlainStationScreen ids{frame.root, frame.window, {}, {}};
    auto& game = root.addComponent<TaskMiniGame>();
    game.tablet = std::string(TaskNames::tabletTemplate);
    game.completed = std::string(TaskNames::completedSound);
    root.addComponent<engine::SoundSource>();
    auto& close = TaskScreens::closeControl(ui, win, TaskNames::closeControl);
    close.addListener([&game] { game.closeMiniGame(); });
    game.close = ids.close = close.gameObject().id();
    ids.hint =
        ui.text(&win, "Hint", engine::at({0, 0}, {680, 40}), "Nothing to do here right now.", Size::hint)
            .gameObject()
            .id();
    return ids;
}

// The tasks that have a mini-game of their own, by task id. A new mini-game is one row here.
namespace {
struct MiniGame {
    int taskId;
    engine::TemplateRegistry::Builder (*make)();
};
template <auto build>
engine::TemplateRegistry::Builder make() {
    return engine::TemplateRegistry::Builder(engine::screenTemplate(build));
}
constexpr MiniGame kMiniGames[] = {
    {1, &make<&CrowbarTemplate::build>},  // "Ajustar"
    {2, &make<&CableTemplate::build>},    // "Cables"
    {3, &make<&InitialiserTemplate::build>},
    {4, &make<&CodePanelTemplates::buildPassword>},
    {5, &make<&CodePanelTemplates::buildNumbers>},
    {6, &make<&StabiliserTemplate::build>},       // "Estabilizador"
    {7, &make<&MicrobeTemplate::build>},          // "Lab"
    {8, &make<&CodePanelTemplates::buildClock>},  // "Oxigeno" is the clock panel.
    // The two repair points: the fuse box and the dirty teleport panel.
    {core::SpecialTaskIds::ElectricityRepair, &make<&FuseBoxTemplate::build>},
    {core::SpecialTaskIds::TeleportRepair, &make<&CleanTemplate::build>},
};

constexpr bool hasMiniGame(int taskId) {
    for (const auto& m : kMiniGames)
        if (m.taskId == taskId) return true;
    return false;
}

const MiniGame* miniGameFor(int taskId) {
    for (const auto& m : kMiniGames)
        if (m.taskId == taskId) return &m;
    return nullptr;
}

// Every task a player is given, and both repairs, is played; only the other stations get the plain screen.
constexpr bool everyTaskHasItsGame() {
    for (const auto& t : core::kTaskCatalogue)
        if (!hasMiniGame(t.id)) return false;
    return hasMiniGame(core::SpecialTaskIds::ElectricityRepair) &&
           hasMiniGame(core::SpecialTaskIds::TeleportRepair);
}
static_assert(everyTaskHasItsGame(), "a catalogue task or a repair point has no mini-game");

}  // namespace

TabletScreen TaskTemplates::buildTablet(Scene& s, GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& root = ui.screen(parent, TaskNames::tabletTag, engine::ScreenLayer::CompletionTablet);
    root.setTag(std::string(TaskNames::tabletTag));
    auto& tablet = root.addComponent<CompletionTablet>();
    tablet.completed = std::string(TaskNames::completedSound);
    root.addComponent<engine::SoundSource>();
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip(
        {std::string(TaskNames::tabletHideClip), TaskTunables::tabletHideWait, false, {}, "Hide_Complete"});
    root.addComponent<HideClipEvents>();
    tablet.hideAnimation = root.id();

    auto& body = ui.panel(&root, "TabletBody", engine::at({0, 0}, {520, 340}), Theme::window);
    ui.panel(&body, "Screen", engine::at({0, 20}, {480, 230}), Theme::inset);
    auto& buttonField = ui.panel(&body, "ButtonField", engine::at({0, 20}, {480, 230}), Theme::inset);
    ui.text(&buttonField, "Ask", engine::at({0, 50}, {440, 50}), "Send the result?", Size::body);
    auto& confirm = ui.button(&buttonField, TaskNames::tabletConfirm, engine::at({0, -40}, {240, 80}), "SEND",
                              Size::control, Theme::accent);
    confirm.addListener([&tablet] { tablet.completeTask(); });
    auto& completedField = ui.panel(&body, "CompletedField", engine::at({0, 20}, {480, 230}), Theme::inset);
    ui.boldText(&completedField, "Done", engine::at({0, 0}, {440, 60}), "TASK COMPLETED", Size::subtitle);
    completedField.setActive(false);
    auto& close = TaskScreens::closeControl(ui, body, TaskNames::confirmationClose, {226, 136});
    close.addListener([&tablet] { tablet.closeMiniGame(); });
    tablet.buttonField = buttonField.id();
    tablet.completedField = completedField.id();
    tablet.close = close.gameObject().id();
    return {root.id(),           body.id(),   buttonField.id(), confirm.gameObject().id(),
            completedField.id(), tablet.close};
}

SeparatorPiece TaskTemplates::buildSeparator(Scene& s, GameObject* parent) {
    return {
        engine::ScreenBuilder(s).panel(parent, "Separator", engine::at({0, 0}, {4, 0}), Theme::divider).id()};
}

void TaskTemplates::registerAll(engine::TemplateRegistry& templates,
                                std::span<const std::string_view> names) {
    using engine::screenTemplate;
    templates.add(std::string(TaskNames::tabletTemplate), screenTemplate(&TaskTemplates::buildTablet));
    templates.add(std::string(TaskNames::separatorTemplate), screenTemplate(&TaskTemplates::buildSeparator));
    templates.add(std::string(TaskNames::wrongTemplate), screenTemplate(&CodePanelTemplates::buildWrong));
    for (size_t k = 0; k < names.size(); ++k) {
        const int taskId = static_cast<int>(k) + 1;
        const std::string name(names[k]);
        if (const auto* game = miniGameFor(taskId)) {
            templates.add(name, game->make());
        } else if (!templates.has(name)) {
            templates.add(
                name, screenTemplate([taskId](Scene& s, GameObject* p) { return buildPlain(s, p, taskId); }));
        }
    }
}

void registerTaskTemplates(engine::TemplateRegistry& templates,
                           std::span<const std::string_view> namesByTaskId) {
    TaskTemplates::registerAll(templates, namesByTaskId);
}

}  // namespace jelly::tasks
