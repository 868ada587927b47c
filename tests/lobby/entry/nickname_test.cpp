#include <gtest/gtest.h>

#include "lobby/entry/game_settings.h"
#include "lobby_fixture.h"
#include "platform/engine/input_field.h"
#include "platform/engine/local_settings.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby::testing {
namespace {

class NicknameTest : public LobbyFixture {};

TEST_F(NicknameTest, ATypedNameIsKeptAndAClearedFieldPutsTheStoredOneBack) {
    auto& s = addPlayer("Kim");
    ASSERT_TRUE(runUntil([&] { return inLobby(s); }, 3));
    auto field = [&] {
        return s.client().scene().find(std::string(N::nicknameField))->getComponent<engine::InputField>();
    };
    EXPECT_EQ(field()->text(), "Kim");
    EXPECT_EQ(s.client().scene().find(std::string(N::versionText))->getComponent<engine::Text>()->text,
              "1.1");

    ASSERT_TRUE(type(s, N::nicknameField, "Lee"));
    EXPECT_EQ(s.client().settings().getString("Name"), "Lee");
    EXPECT_EQ(s.network().nickname(), "Lee");
    EXPECT_EQ(s.client().state().get<GameSettings>().nickname, "Lee") << "new rooms carry it";

    ASSERT_TRUE(type(s, N::nicknameField, ""));
    EXPECT_EQ(field()->text(), "Lee");
    EXPECT_EQ(s.network().nickname(), "Lee");
    EXPECT_EQ(s.client().settings().getString("Name"), "Lee") << "the stored name is left as it was";

    // The next visit to the lobby shows it.
    s.client().loadScene(N::roomsBuildIndex);
    runFor(0.2);
    EXPECT_EQ(field()->text(), "Lee");
}

}  // namespace
}  // namespace jelly::lobby::testing
