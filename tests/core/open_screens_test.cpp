#include "core/open_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/screen_guards.h"
#include "core_fixture.h"

namespace jelly::core::test {
namespace {

using OpenScreensTest = MatchStateTest;

// The screens were asked about once, so their look-up is kept; each change to the screen object must still
// show.
TEST_F(OpenScreensTest, AKeptLookUpFollowsEveryChangeOfTheScreenObjects) {
    struct Case {
        const char* what;
        std::function<void(engine::Scene& s, engine::GameObject& chat)> change;
        bool open;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](engine::Scene&, engine::GameObject&) {}, true},
        {"the screen was hidden", [](engine::Scene&, engine::GameObject& c) { c.setActive(false); }, false},
        {"the screen's parent was hidden",
         [](engine::Scene&, engine::GameObject& c) { c.parent()->setActive(false); }, false},
        {"the screen lost its tag", [](engine::Scene&, engine::GameObject& c) { c.setTag("Untagged"); },
         false},
        {"the screen was removed", [](engine::Scene& s, engine::GameObject& c) { s.destroy(c); }, false},
        {"another screen opened after the first was hidden",
         [](engine::Scene& s, engine::GameObject& c) {
             c.setActive(false);
             s.createObject("start").setTag(std::string(ScreenTags::StartSequence));
         },
         true},
        {"many other tags came into use",
         [](engine::Scene& s, engine::GameObject&) {
             for (int i = 0; i < 500; ++i) s.createObject("filler").setTag("tag" + std::to_string(i));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        client_->loadScene(2);
        auto& s = scene();
        OpenScreens screens{ScreenTags::Chat, ScreenTags::StartSequence};
        EXPECT_FALSE(screens.any(s));
        auto& chat = s.createObject("chat", &s.createObject("canvas"));
        chat.setTag(std::string(ScreenTags::Chat));
        EXPECT_TRUE(screens.any(s)) << "a screen opened since the last question counts at once";
        c.change(s, chat);
        client_->frame();
        EXPECT_EQ(screens.any(s), c.open);
        EXPECT_EQ(screens.any(s), ScreenGuards::isOpen(s, ScreenTags::Chat) ||
                                      ScreenGuards::isOpen(s, ScreenTags::StartSequence));
    }
}

}  // namespace
}  // namespace jelly::core::test
