/*
 * Checks how the program picks its language and how the pause menu changes it. The first tests
 * feed SystemLanguage made-up environment variables. The others run a whole client: start builds a
 * program on the same settings folder, escape opens or closes the pause menu, and title reads the
 * text it was built with. The controller applies its language only after a delay, so a test must
 * let time pass after start before it relies on the locale.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "menus/exit_game.h"
#include "menus/language_controller.h"
#include "menus/menu_install.h"
#include "menus/menu_names.h"
#include "menus/system_language.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "platform/engine/text.h"
#include "support/run_until.h"
#include "support/temp_folder.h"

namespace jelly::menus {
namespace {

using N = MenuNames;

// A variable missing from env is unset, while one with an empty text is set but empty; the two are
// different cases.
struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::string code;
};

class SystemLanguageTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(SystemLanguageTest, TheFirstSetVariableGivesTheLanguage) {
    const auto& env = GetParam().env;
    // Stands in for getenv, with a null pointer for an unset variable. The returned text belongs
    // to the test's parameter, which outlives the call.
    const std::string code = SystemLanguage::code([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(code, GetParam().code);
}

// The code is the part before the underscore or dot, in lower case: es_ES.UTF-8 gives es and
// C.UTF-8 gives c. LC_ALL goes before LANG unless it is empty.
INSTANTIATE_TEST_SUITE_P(
    Env, SystemLanguageTest,
    ::testing::Values(EnvCase{"LangOnly", {{"LANG", "es_ES.UTF-8"}}, "es"},
                      EnvCase{"AllOverLang", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "en"},
                      EnvCase{"EmptyAllIsSkipped", {{"LC_ALL", ""}, {"LANG", "es_MX"}}, "es"},
                      EnvCase{"PlainC", {{"LANG", "C.UTF-8"}}, "c"}, EnvCase{"Nothing", {}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// One player program with the menus on empty scenes, its settings in a folder that outlives it (a restart is
// a new program on the same folder).
class LanguageTest : public ::testing::Test {
  protected:
    void start(const std::string& system) {
        // Ends the old program before the new one is built. Without this line both would be alive
        // on the same folder for a moment, which is no restart.
        client_.reset();
        client_ = std::make_unique<engine::Client>(
            engine::ClientConfig{"lang", engine::Folders::under(root_), 1, engine::LogLevel::Error, nullptr});
        client_->registerScene(0, "Logo", [](engine::Scene&) {});
        client_->registerScene(2, "Game", [](engine::Scene&) {});
        MenuInstall::installClient(*client_);
        LanguageController::setSystemLanguage(*client_, system);
        client_->loadScene(0);
    }
    engine::Client& client() { return *client_; }
    // The key is held for one frame and released for the next, so a second call counts as a new
    // press.
    void escape() {
        client().input().pressKey(engine::Key::Escape);
        client().frame();
        client().input().releaseKey(engine::Key::Escape);
        client().frame();
    }
    // Gives an empty text when no pause menu is open.
    std::string title() {
        auto* o = client().scene().find("PauseTitle");
        return o ? o->getComponent<engine::Text>()->text : std::string();
    }

    // Declared before client_ and so destroyed after it: the folder is still there while the
    // program shuts down.
    jelly::test::TempFolder root_{"jelly-language"};
    std::unique_ptr<engine::Client> client_;
};

TEST_F(LanguageTest, TheFirstStartFollowsTheSystemLanguageAfterTheControllersDelay) {
    struct Case {
        std::string system;
        int locale;
    };
    // Only es leads to locale 1; an unknown language and an empty one both fall back to 0.
    for (const Case& c : {Case{"es", 1}, Case{"en", 0}, Case{"fr", 0}, Case{"", 0}}) {
        start(c.system);
        // The delay lets the localisation load its tables; before it the locale is the program's first.
        client().localization().select(c.locale == 1 ? 0 : 1);
        // The two checks place the delay between 1 and 1.5 seconds. The locale is first set to the
        // wrong value, so only the controller can put it right.
        jelly::test::runSeconds(client(), 1.0);
        EXPECT_NE(client().localization().selected(), c.locale) << c.system << ": not yet";
        jelly::test::runSeconds(client(), 0.5);
        EXPECT_EQ(client().localization().selected(), c.locale) << c.system;
        // All four cases share one folder. A stored default would turn every later case into a
        // restart with a choice already made.
        EXPECT_FALSE(client().settings().hasKey("language")) << "a default is not a choice";
    }
}

TEST_F(LanguageTest, AChangeInThePauseMenuShowsAtOnceSurvivesARestartAndBuiltTextsKeepTheirLanguage) {
    start("en");
    jelly::test::runSeconds(client(), 1.5);
    escape();
    ASSERT_EQ(title(), "PAUSE");
    // The dropdown and the locales count in opposite order: entry 0 is Spanish, which is locale 1.
    // The setting stores the entry, not the locale.
    ASSERT_TRUE(engine::controls::choose(client().scene(), std::string(N::languageDropdown), 0));
    EXPECT_EQ(client().localization().selected(), 1) << "Spanish at once";
    EXPECT_EQ(client().settings().getInt("language", -1), 0);
    EXPECT_EQ(title(), "PAUSE") << "a screen already built keeps its language";
    ASSERT_TRUE(engine::controls::press(client().scene(), std::string(N::closeButton)));
    jelly::test::runSeconds(client(), 0.5);
    escape();
    EXPECT_EQ(title(), "PAUSA") << "a screen built now is in the new language";

    // The system language is English again, so Spanish can come only from the stored choice.
    start("en");
    jelly::test::runSeconds(client(), 1.5);
    EXPECT_EQ(client().localization().selected(), 1) << "the choice outlived the program";
}

TEST_F(LanguageTest, TheRunsOverrideWinsWithoutChangingTheStoredChoice) {
    start("es");
    // Stored before the controller's delay has passed. System and setting both ask for Spanish, so
    // English can come only from the override, whose 1 is a dropdown entry as well.
    client().settings().setInt("language", 0);
    LanguageController::overrideForRun(client(), 1);
    jelly::test::runSeconds(client(), 1.5);
    EXPECT_EQ(client().localization().selected(), 0) << "English for this run";
    EXPECT_EQ(client().settings().getInt("language", -1), 0) << "the stored Spanish stays";
}

TEST_F(LanguageTest, EscapeOpensThePauseMenuOfTheSceneAndClosesIt) {
    struct Case {
        int scene;
        bool leaveControl;
    };
    // Scene 0 has no match to leave, so its leave control cannot be pressed; in scene 2 it can.
    for (const Case& c : {Case{0, false}, Case{2, true}}) {
        start("en");
        client().loadScene(c.scene);
        escape();
        ASSERT_NE(client().scene().findWithTag(std::string(N::pauseTag)), nullptr) << c.scene;
        EXPECT_EQ(engine::controls::canPress(client().scene(), std::string(N::leaveMatchButton)),
                  c.leaveControl)
            << c.scene;
        EXPECT_TRUE(engine::controls::canPress(client().scene(), std::string(N::quitButton)));
        escape();
        // The second Escape only starts the closing clip, and the menu object is gone once that
        // has played.
        jelly::test::runSeconds(client(), 0.5);
        EXPECT_EQ(client().scene().findWithTag(std::string(N::pauseTag)), nullptr) << "closed by its clip";
    }
}

TEST_F(LanguageTest, TheQuitControlAsksTheProgramToEnd) {
    start("en");
    escape();
    // Opening the menu alone must not ask for the end. The request is only noted, so the client is
    // still there to be questioned after the press.
    EXPECT_FALSE(ExitGame::requested(client()));
    ASSERT_TRUE(engine::controls::press(client().scene(), std::string(N::quitButton)));
    EXPECT_TRUE(ExitGame::requested(client()));
}

}  // namespace
}  // namespace jelly::menus
