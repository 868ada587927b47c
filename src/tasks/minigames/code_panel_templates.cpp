#include "tasks/minigames/code_panel_templates.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/clock_panel.h"
#include "tasks/minigames/numbers_panel.h"
#include "tasks/minigames/password_panel.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"
#include "tasks/wrong_answer_marker.h"

namespace jelly::tasks {

namespace {
using engine::ScreenLayer;
using engine::Theme;
using Size = Theme::FontSize;
using N = TaskNames;

// What the three number buttons show when the panel opens.
constexpr int kStartNumbers[3] = {1, 1, 1};
// The column centres shared by the three panels. They are 220 apart, so a control wider than that
// would overlap its neighbour; the 200 wide clock bodies leave a gap of 20.
constexpr float kColumns[3] = {-220, 0, 220};

// Turns a zero-based index into a one-based object name: "Clock" with i = 0 gives "Clock1".
std::string numbered(std::string_view prefix, size_t i) {
    return std::string(prefix) + std::to_string(i + 1);
}

template <class Game>
void finishFrame(const engine::ScreenBuilder& ui, engine::GameObject& win, Game& game,
                 engine::ObjectId& close) {
    game.tablet = std::string(N::tabletTemplate);
    game.completed = std::string(N::completedSound);
    auto& control = TaskScreens::closeControl(ui, win, N::closeControl);
    control.addListener([&game] { game.closeMiniGame(); });
    game.close = close = control.gameObject().id();
}
}  // namespace

NumbersScreen CodePanelTemplates::buildNumbers(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    const auto frame =
        TaskScreens::miniGameFrame(ui, parent, "Task_Coincidencias", "Numbers", ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    NumbersScreen ids{frame.root, frame.window, {}, {}, {}};
    auto& game = root.addComponent<NumbersPanel>();
    game.open = std::string(N::openSound);
    root.addComponent<engine::SoundSource>();
    TaskScreens::hint(ui, win, "Set each number to the one shown above it.", 165, 680);
    for (size_t i = 0; i < 3; ++i) {
        auto& well =
            ui.panel(&win, numbered("NumberWell", i), engine::at({kColumns[i], 80}, {150, 90}), Theme::inset);
        auto& tip = ui.boldText(&well, numbered(N::numberTipPrefix, i), engine::at({0, 0}, {150, 90}), "",
                                Size::heading, Theme::highlight);
        auto& number =
            ui.button(&win, numbered(N::numberPrefix, i), engine::at({kColumns[i], -90}, {150, 150}),
                      std::to_string(kStartNumbers[i]), Size::glyph, Theme::secondary);
        const int id = static_cast<int>(i) + 1;
        number.addListener([&game, id] { game.changeNumber(id); });
        game.targetTexts[i] = ids.tips[i] = tip.gameObject().id();
        game.numberTexts[i] = ids.numbers[i] = number.gameObject().id();
        game.numberButtons.push_back(number.gameObject().id());
    }
    finishFrame(ui, win, game, ids.close);
    return ids;
}

PasswordScreen CodePanelTemplates::buildPassword(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    const auto frame =
        TaskScreens::miniGameFrame(ui, parent, "Task_password", "Password", ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    PasswordScreen ids{frame.root, frame.window, {}, {}, {}, {}, {}};
    auto& game = root.addComponent<PasswordPanel>();
    game.wrong = std::string(N::wrongSound);
    game.movedSound = std::string(N::movedSound);
    root.addComponent<engine::SoundSource>();
    for (size_t i = 0; i < 3; ++i)
        ids.tips[i] = ui.text(&win, numbered(N::passTipPrefix, i), engine::at({kColumns[i], 168}, {200, 40}),
                              "", Size::hint, Theme::mutedInk)
                          .gameObject()
                          .id();
    ids.tips[3] = ui.boldText(&win, numbered(N::passTipPrefix, 3), engine::at({0, 112}, {400, 56}), "",
                              Size::heading, Theme::highlight)
                      .gameObject()
                      .id();
    auto& well = ui.panel(&win, "PassWell", engine::at({0, 40}, {460, 64}), Theme::fieldBack);
    ids.entry =
        ui.boldText(&well, N::passEntry, engine::at({0, 0}, {440, 64}), "", Size::large, Theme::fieldInk)
            .gameObject()
            .id();
    for (size_t k = 0; k < 9; ++k) {
        const float x = -250.0f + 105.0f * static_cast<float>(k % 3);
        const float y = -45.0f - 80.0f * static_cast<float>(k / 3);
        auto& key = ui.button(&win, numbered(N::passKeyPrefix, k), engine::at({x, y}, {95, 70}), "",
                              Size::large, Theme::secondary);
        auto* label = key.gameObject().getComponent<engine::Text>();
        key.addListener([&game, label] { game.addLetter(label ? label->text : std::string()); });
        ids.keys[k] = key.gameObject().id();
    }
    auto& enter = ui.button(&win, N::passEnter, engine::at({180, -125}, {240, 100}), "ENTER", Size::control,
                            Theme::accent);
    enter.addListener([&game] { game.submit(); });
    ids.enter = enter.gameObject().id();
    game.tipsText = ids.tips;
    game.keyButtons = ids.keys;
    game.entryField = ids.entry;
    finishFrame(ui, win, game, ids.close);
    return ids;
}

ClockScreen CodePanelTemplates::buildClock(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    const auto frame =
        TaskScreens::miniGameFrame(ui, parent, "Task_Oxigeno", "Clocks", ScreenLayer::MiniGame);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    ClockScreen ids{frame.root, frame.window, {}, {}, {}, {}, {}, {}, {}};
    auto& game = root.addComponent<ClockPanel>();
    game.wrong = std::string(N::wrongSound);
    game.prefabWrong = std::string(N::wrongTemplate);
    root.addComponent<engine::SoundSource>();
    TaskScreens::hint(ui, win, "Set the marked clock to the time above it.", 170, 680);
    for (size_t i = 0; i < 3; ++i) {
        auto& body =
            ui.panel(&win, numbered("Clock", i), engine::at({kColumns[i], 40}, {200, 220}), Theme::inset);
        auto& tip = ui.text(&body, numbered(N::clockTipPrefix, i), engine::at({0, 78}, {190, 44}), "",
                            Size::large, Theme::highlight);
        ui.image(&body, numbered("ClockFace", i), engine::at({0, 0}, {96, 96}), "clock_face", Theme::border);
        auto& set = ui.boldText(&body, numbered(N::clockSetPrefix, i), engine::at({0, -78}, {190, 50}), "",
                                Size::large);
        auto& mark = ui.panel(&win, numbered(N::clockMarkPrefix, i),
                              engine::at({kColumns[i], -92}, {200, 30}), Theme::accent);
        ui.boldText(&mark, "SetThis", engine::at({0, 0}, {200, 30}), "SET THIS", Size::caption);
        game.clocks[i] = {tip.gameObject().id(), set.gameObject().id(), mark.id()};
        ids.tips[i] = tip.gameObject().id();
        ids.sets[i] = set.gameObject().id();
        ids.marks[i] = mark.id();
    }
    auto& minus = ui.button(&win, N::clockMinus, engine::at({-220, -180}, {130, 80}), "-", Size::heading,
                            Theme::secondary);
    minus.addListener([&game] { game.removeMinute(); });
    auto& add = ui.button(&win, N::clockAdd, engine::at({-70, -180}, {130, 80}), "+", Size::heading,
                          Theme::secondary);
    add.addListener([&game] { game.addMinute(); });
    auto& done = ui.button(&win, N::clockDone, engine::at({170, -180}, {240, 80}), "DONE", Size::control,
                           Theme::accent);
    done.addListener([&game] { game.confirmTime(); });
    game.buttonMinus = ids.minus = minus.gameObject().id();
    game.buttonAdd = ids.add = add.gameObject().id();
    game.buttonDone = ids.done = done.gameObject().id();
    finishFrame(ui, win, game, ids.close);
    return ids;
}

WrongScreen CodePanelTemplates::buildWrong(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& root = ui.screen(parent, N::wrongTemplate, ScreenLayer::WrongAnswer);
    root.addComponent<WrongAnswerMarker>();
    auto& badge = ui.panel(&root, "WrongBadge", engine::at({0, 0}, {360, 120}), Theme::danger);
    ui.boldText(&badge, "WrongText", engine::at({0, 0}, {360, 120}), "WRONG", Size::heading);
    return {root.id()};
}

}  // namespace jelly::tasks
