/*
 * Checks what a lobby member sees of rooms made by others, through SQL filters, removal notices
 * and random joins. The fixture creates three rooms whose properties differ, then each test asks
 * through list() or changes a room and reads the watching client's recorder. That recorder gathers
 * list answers and later notices in the same vector, so list() empties it before each request and
 * tests read it again for what came afterwards.
 */
#include <gtest/gtest.h>

#include "tests/server/harness.h"

namespace jelly::server::testing {
namespace {

// Three rooms with different rules, made by clients 0..2; client 3 looks at the lobby.
class Lobby : public ::testing::Test {
  protected:
    // The rooms are created one after the other, and the tests compare lists in that order. Client
    // 3 joins the lobby last, so it gets no notices from before.
    Lobby() : h(5) {
        h.connectAll();
        make(0, "ONE", 1.0f, 1.0f);
        make(1, "TWO", 2.0f, 1.0f);
        make(2, "PRIV", 1.0f, 0.0f);
        h.client(3).joinLobby();
        h.frames();
    }
    void make(int n, const std::string& name, float deserters, float isPublic) {
        // "C0", "C3" and "nameRoom" can be used in filters. "deserters" repeats the value of "C0"
        // but is not lobby-visible, so the tests can show that it stays hidden.
        RoomOptions o = Harness::gameOptions();
        o.initialProperties["C0"] = Value(deserters);
        o.initialProperties["C3"] = Value(isPublic);
        o.initialProperties["nameRoom"] = Value(name);
        o.initialProperties["deserters"] = Value(deserters);
        h.client(n).createRoom(name, o);
        h.frames();
    }
    std::vector<std::string> list(const std::string& filter) {
        // Without the clearing, rooms and refusals from earlier requests or notices would mix with
        // this answer.
        h.rec(3).rooms.clear();
        h.rec(3).refusals.clear();
        h.client(3).requestRoomList("customLobby", filter);
        h.frames();
        std::vector<std::string> names;
        // A removed room gets a "-" after its name, so a notice cannot pass for a listing.
        for (const auto& r : h.rec(3).rooms) names.push_back(r.name + (r.removed ? "-" : ""));
        return names;
    }
    Harness h;
};

TEST_F(Lobby, FiltersAreSqlOverLobbyVisibleProperties) {
    struct Case {
        std::string filter;
        std::vector<std::string> rooms;
    };
    // C0 and C3 are 1 and 1 for ONE, 2 and 1 for TWO, 1 and 0 for PRIV. The first filter therefore
    // leaves only ONE, while C0 = 1 alone would also give PRIV.
    const std::vector<Case> cases = {
        {"C0 = 1 AND C3 = 1 AND C1 = 1 AND C2 = 1", {"ONE"}},
        {"C0 = 2 AND C3 = 1 AND C1 = 1 AND C2 = 1", {"TWO"}},
        {"C0 != 50", {"ONE", "TWO", "PRIV"}},
        {"", {"ONE", "TWO", "PRIV"}},
        {"nameRoom LIKE 'T%'", {"TWO"}},
        // Not lobby-visible, so not a column the filter can see.
        {"C5 IS NULL AND C0 = 1", {"ONE", "PRIV"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list(c.filter), c.rooms) << c.filter;
        EXPECT_TRUE(h.rec(3).refusals.empty()) << c.filter;
    }
    // Looks at the answer to the last filter: the hidden property is missing from the listed room
    // as well as from the columns.
    EXPECT_EQ(h.rec(3).rooms.at(0).properties.count("deserters"), 0u);
}

TEST_F(Lobby, BadFiltersGetAFailureAnswerAndTouchNothing) {
    const std::vector<std::string> filters = {
        "C0 = = 1",
        "1=1); DROP TABLE rooms; --",
        "C0 IN (SELECT name FROM sqlite_master)",
        "C0 = 1; DELETE FROM rooms",
        "deserters = 1",
        "load_extension('x') = 1",
        "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c) > 0",
        "randomblob(1000000000) IS NOT NULL",
        std::string(1000, '(') + "1" + std::string(1000, ')'),
    };
    for (const auto& filter : filters) {
        EXPECT_TRUE(list(filter).empty()) << filter;
        // list() cleared the refusals, so exactly one belongs to this filter. It is asserted
        // because the next check reads the first element.
        ASSERT_EQ(h.rec(3).refusals.size(), 1u) << filter;
        EXPECT_NE(h.rec(3).refusals[0].find("Invalid SQL filter"), std::string::npos) << h.rec(3).refusals[0];
    }
    // The table and the rooms are still there.
    EXPECT_EQ(list("C0 != 50").size(), 3u);
}

TEST_F(Lobby, ClosedAndHiddenRoomsAreNeitherListedNorJoinedAtRandom) {
    // This list leaves ONE and PRIV in the recorder, which is why the notices are found after them
    // below.
    EXPECT_EQ(list("C0 = 1").size(), 2u);
    h.client(0).setRoomOpen(false);
    h.client(2).setRoomVisible(false);
    h.frames();
    // Both listed rooms are reported gone to the lobby member that saw them.
    std::vector<std::string> notices;
    for (const auto& r : h.rec(3).rooms) notices.push_back(r.name + (r.removed ? "-" : ""));
    EXPECT_EQ(notices, (std::vector<std::string>{"ONE", "PRIV", "ONE-", "PRIV-"}));
    EXPECT_TRUE(list("C0 = 1").empty());
    h.client(3).joinRoom("ONE");
    h.frames();
    EXPECT_TRUE(h.rec(3).has("joinFailed:Game closed"));
    // PRIV is still open but hidden, which is enough to keep a random join from finding it.
    h.client(3).joinRandomRoom({{"nameRoom", Value("PRIV")}});
    h.frames();
    EXPECT_TRUE(h.rec(3).has("randomFailed:No match found"));
    h.client(0).setRoomOpen(true);
    h.frames();
    // Opening ONE again brings it back, while PRIV stays hidden.
    EXPECT_EQ(list("C0 = 1"), std::vector<std::string>{"ONE"});
}

TEST_F(Lobby, AnEmptiedRoomIsReportedRemoved) {
    EXPECT_EQ(list("C0 = 2"), std::vector<std::string>{"TWO"});
    // Client 1 is the only member of TWO, so its leaving empties the room.
    h.client(1).leaveRoom();
    h.frames();
    EXPECT_EQ(h.rec(3).rooms.back().name, "TWO");
    EXPECT_TRUE(h.rec(3).rooms.back().removed);
    EXPECT_EQ(h.service().roomCount(), 2u);
}

}  // namespace
}  // namespace jelly::server::testing
