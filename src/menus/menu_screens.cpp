#include "menus/menu_screens.h"

#include <string>

#include "menus/exit_button.h"
#include "menus/exit_game.h"
#include "menus/leave_confirmation.h"
#include "menus/menu_names.h"
#include "menus/menu_tunables.h"
#include "menus/pause_menu.h"
#include "menus/pause_menu_opener.h"
#include "menus/screen_closer.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/dropdown.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::menus {

namespace {

using engine::anchored;
using engine::at;
using engine::Theme;
using Size = Theme::FontSize;

std::string name(std::string_view n) {
    return std::string(n);
}

}  // namespace

PauseScreen MenuScreens::buildPause(engine::Scene& s, engine::GameObject* parent, bool inGame) {
    const engine::ScreenBuilder ui(s);
    const auto& l = s.client().localization();
    PauseScreen ids;
    auto& root = ui.cover(parent, MenuNames::pauseMenu, Theme::backdrop, engine::ScreenLayer::PauseMenu);
    root.setTag(name(MenuNames::pauseTag));
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip({name(MenuNames::hideOptions),
                   MenuTunables::hideOptionsSeconds,
                   false,
                   {},
                   name(MenuNames::onClose)});
    auto& options = root.addComponent<PauseMenu>();
    options.menuClips = root.id();
    options.leaveConfirmationTemplate = name(MenuNames::leaveTemplate);
    PauseMenu* menu = &options;

    const float height = inGame ? 420.0f : 330.0f;
    auto& panel = ui.panel(&root, "PausePanel", at({0, 0}, {520, height}), Theme::window);
    const float top = height / 2;
    ui.boldText(&panel, "PauseTitle", at({0, top - 50}, {480, 60}), l.pick("PAUSE", "PAUSA"), Size::heading);
    ui.text(&panel, "PauseLanguageCaption", at({0, top - 110}, {480, 36}), l.pick("Language", "Idioma"),
            Size::caption, Theme::mutedInk);
    auto& language = ui.node(&panel, MenuNames::languageDropdown, at({0, top - 155}, {300, 56}));
    auto& dropdown = language.addComponent<engine::Dropdown>();
    // Item 0 Spanish, item 1 English: the same numbers as the stored language.
    dropdown.options = {"Español", "English"};
    dropdown.addListener([menu](int v) { menu->changeLanguage(v); });
    options.dropdown = language.id();
    ids.language = language.id();

    float y = top - 240;
    if (inGame) {
        auto& leave = ui.button(&panel, MenuNames::leaveMatchButton, at({0, y}, {360, 66}),
                                l.pick("LEAVE MATCH", "SALIR DE LA PARTIDA"), Size::body, Theme::danger);
        leave.addListener([menu] { menu->openLeaveConfirmation(); });
        ids.leaveMatch = leave.gameObject().id();
        y -= 90;
    }
    auto& quit = ui.button(&panel, MenuNames::quitButton, at({0, y}, {360, 66}),
                           l.pick("QUIT GAME", "SALIR DEL JUEGO"), Size::body, Theme::secondary);
    engine::Client* client = &s.client();
    quit.addListener([client] { ExitGame::quitGame(*client); });
    ids.quit = quit.gameObject().id();
    auto& close = ui.button(&panel, MenuNames::closeButton, anchored({1, 1}, {-40, -40}, Theme::closeButton),
                            "X", Size::large, Theme::danger);
    close.addListener([menu] { menu->closeMenu(); });
    ids.close = close.gameObject().id();
    ids.root = root.id();
    return ids;
}

LeaveScreen MenuScreens::buildLeave(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    const auto& l = s.client().localization();
    LeaveScreen ids;
    auto& root =
        ui.cover(parent, MenuNames::leaveScreen, Theme::backdrop, engine::ScreenLayer::LeaveConfirmation);
    root.setTag(name(MenuNames::leaveScreen));
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip(
        {name(MenuNames::closeLeave), MenuTunables::closeLeaveSeconds, false, {}, name(MenuNames::onClose)});
    root.addComponent<ScreenCloser>().screenRoot = root.id();
    auto& script = root.addComponent<LeaveConfirmation>();
    script.animation = root.id();
    LeaveConfirmation* leave = &script;

    auto& panel = ui.panel(&root, "LeavePanel", at({0, 0}, {560, 260}), Theme::window);
    ui.boldText(&panel, "LeaveQuestion", at({0, 60}, {520, 80}),
                l.pick("Leave the match?", "¿Salir de la partida?"), Size::subtitle);
    auto& yes = ui.button(&panel, MenuNames::yesButton, at({-130, -60}, {220, 70}), l.pick("YES", "SÍ"),
                          Size::body, Theme::danger);
    yes.addListener([leave] { leave->onYesPressed(); });
    auto& no =
        ui.button(&panel, MenuNames::noButton, at({130, -60}, {220, 70}), "NO", Size::body, Theme::secondary);
    no.addListener([leave] { leave->onNoPressed(); });
    ids.root = root.id();
    ids.yes = yes.gameObject().id();
    ids.no = no.gameObject().id();
    return ids;
}

// Must run before a menu is opened, since the menus are instantiated by these names. Both pause
// templates share one builder and differ only in the inGame argument.
void MenuScreens::registerTemplates(engine::TemplateRegistry& templates) {
    templates.add(name(MenuNames::pauseGameTemplate),
                  engine::screenTemplate([](engine::Scene& s, engine::GameObject* parent) {
                      return buildPause(s, parent, true);
                  }));
    templates.add(name(MenuNames::pauseAllTemplate),
                  engine::screenTemplate([](engine::Scene& s, engine::GameObject* parent) {
                      return buildPause(s, parent, false);
                  }));
    templates.add(name(MenuNames::leaveTemplate),
                  engine::screenTemplate(
                      [](engine::Scene& s, engine::GameObject* parent) { return buildLeave(s, parent); }));
}

void MenuScreens::buildMatchControls(engine::Scene& s) {
    const engine::ScreenBuilder ui(s);
    const auto& l = s.client().localization();
    auto& pause = ui.button(nullptr, MenuNames::pauseButton, anchored({1, 1}, {-225, -40}, {100, 48}),
                            l.pick("MENU", "MENÚ"), Size::caption, Theme::hudControl);
    engine::Scene* scene = &s;
    pause.addListener([scene] {
        if (auto* opener = scene->findComponent<PauseMenuOpener>()) opener->openPauseMenu();
    });
    // Three quick presses leave; the caption says so, since one press does nothing to see.
    // Under the chat control, clear of the task bar along the top.
    auto& exit = ui.button(nullptr, MenuNames::exitButton, anchored({1, 1}, {-70, -100}, {110, 44}),
                           l.pick("EXIT x3", "SALIR x3"), Size::caption, Theme::danger);
    exit.gameObject().addComponent<ExitButton>().buttonName = name(MenuNames::exitButton);
}

}  // namespace jelly::menus
