#include <gtest/gtest.h>

#include <stdexcept>

#include "harness/local_network.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::harness {
namespace {

// A room of players in one process whose referees carry no game: what the desk itself does.
class RefereeDeskTest : public ::testing::Test {
  protected:
    static std::string emptyGame(engine::Client& client) {
        client.registerScene(2, "Game", [](engine::Scene&) {});
        return {};
    }
    void fill(int players) {
        test::RoomPlan plan(players, root_.path());
        plan.setUpClient = [](session::GameSession& s) { emptyGame(s.client()); };
        ASSERT_TRUE(test::fillRoom(net_, plan));
    }
    test::TempFolder root_{"jelly-referee-desk"};
    LocalNetwork net_;
};

TEST_F(RefereeDeskTest, EveryRoomGetsAReferee) {
    net_.useReferees(emptyGame);
    fill(3);
    net_.frames(3);
    ASSERT_EQ(net_.referees()->count(), 1u);
    for (auto* s : net_.sessions()) {
        EXPECT_EQ(s->network().refereeActor(), realtime::kRefereeActor);
        EXPECT_FALSE(s->network().isReferee());
    }
    net_.referees()->forEach([](const std::string&, session::GameSession& referee) {
        EXPECT_TRUE(referee.network().isReferee());
        EXPECT_EQ(referee.network().localPlayer(), nullptr) << "the referee is no player";
    });
}

TEST_F(RefereeDeskTest, AFailingRefereeEndsItsOwnRoomAndNothingElse) {
    // The referee's frames fault once it is in the room.
    net_.useReferees([](engine::Client& client) {
        client.addFrameHook("fault", [&client] {
            if (client.clock().time() > 3.0) throw std::runtime_error("a fault in the rules");
        });
        return emptyGame(client);
    });
    fill(2);
    net_.frames(5 * 60);
    EXPECT_EQ(net_.referees()->failures(), 1u);
    EXPECT_EQ(net_.referees()->count(), 0u);
    for (auto* s : net_.sessions()) {
        EXPECT_FALSE(s->network().inRoom()) << s->client().name();
        EXPECT_TRUE(s->network().isConnected()) << s->client().name();
    }
    EXPECT_EQ(net_.service().roomCount(), 0u);
}

}  // namespace
}  // namespace jelly::harness
