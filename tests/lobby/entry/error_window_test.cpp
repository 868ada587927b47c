#include <gtest/gtest.h>

#include "lobby/entry/error_reporter.h"
#include "lobby/entry/lobby_connection.h"
#include "lobby_fixture.h"

namespace jelly::lobby::testing {
namespace {

class ErrorWindowTest : public LobbyFixture {
  protected:
    void SetUp() override {
        // The network keeps the session, so this pointer stays valid for the whole test.
        player_ = &addPlayer("Eve");
        ASSERT_TRUE(runUntil([&] { return inLobby(*player_) && !has(*player_, N::loadingScreen); }, 3));
    }
    engine::Scene& scene() { return player_->client().scene(); }
    session::GameSession* player_ = nullptr;
};

TEST_F(ErrorWindowTest, AnErrorRemovesTheBlackJoinScreen) {
    LobbyConnection::showBlackScreen(scene());
    frame();
    ASSERT_TRUE(tagged(*player_, N::blackScreenTag));
    ErrorReporter::showError(scene(), "Room creation failed: Game full.");
    frame();
    EXPECT_FALSE(tagged(*player_, N::blackScreenTag));
    EXPECT_EQ(errorText(*player_), "Room creation failed: Game full.");
}

TEST_F(ErrorWindowTest, OneWindowAtATimeAndClosingMakesRoomForTheNext) {
    ErrorReporter::showError(scene(), "first");
    ErrorReporter::showError(scene(), "second");
    frame();
    EXPECT_EQ(errorWindows(*player_), 1);
    EXPECT_EQ(errorText(*player_), "first");

    // A black screen raised while the window is open stays: the dropped message removes nothing.
    LobbyConnection::showBlackScreen(scene());
    ErrorReporter::showError(scene(), "third");
    frame();
    EXPECT_TRUE(tagged(*player_, N::blackScreenTag));

    ASSERT_TRUE(press(*player_, N::errorCloseButton));
    frame();
    EXPECT_EQ(errorWindows(*player_), 0);
    ErrorReporter::showError(scene(), "fourth");
    frame();
    EXPECT_EQ(errorText(*player_), "fourth");
    EXPECT_FALSE(tagged(*player_, N::blackScreenTag));
}

}  // namespace
}  // namespace jelly::lobby::testing
