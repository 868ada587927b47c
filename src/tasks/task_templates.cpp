#include "tasks/task_templates.h"

#include <string>

#include "core/mini_game.h"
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
#include "tasks/mini_game_screens.h"
#include "tasks/minigames/code_panel_templates.h"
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
    const auto* game = core::findMiniGame(taskId);
    return game && game->drawn() ? std::string(game->name) : "Station";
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

void TaskTemplates::registerAll(engine::TemplateRegistry& templates) {
    using engine::screenTemplate;
    templates.add(std::string(TaskNames::tabletTemplate), screenTemplate(&TaskTemplates::buildTablet));
    templates.add(std::string(TaskNames::separatorTemplate), screenTemplate(&TaskTemplates::buildSeparator));
    templates.add(std::string(TaskNames::wrongTemplate), screenTemplate(&CodePanelTemplates::buildWrong));
    for (const auto& game : core::kMiniGames)
        templates.add(std::string(game.screenTemplate), MiniGameScreens::builderFor(game.id));
    for (const auto& station : core::kPlainStations) {
        const std::string name(station.screenTemplate);
        if (templates.has(name)) continue;
        templates.add(name, screenTemplate(
                                [id = station.id](Scene& s, GameObject* p) { return buildPlain(s, p, id); }));
    }
}

void registerTaskTemplates(engine::TemplateRegistry& templates) {
    TaskTemplates::registerAll(templates);
}

}  // namespace jelly::tasks
