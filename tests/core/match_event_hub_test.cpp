#include "core/match_event_hub.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/quiet_client.h"
#include "support/temp_folder.h"

namespace jelly::core {
namespace {

struct DoorShut {
    int id;
};
struct DoorOpened {
    int id;
};

// Two player programs in one process must never hear each other's events, and an event of one type must not
// reach the subscribers of another.
TEST(MatchEventHub, EventsStayOnTheirClientAndWithTheirType) {
    jelly::test::TempFolder root{"jelly-event-hub"};
    auto first = jelly::test::makeQuietClient(root.path() / "a");
    auto second = jelly::test::makeQuietClient(root.path() / "b");
    std::vector<int> shutOnFirst, shutOnSecond, openedOnFirst;
    auto a = MatchEventHub::of<DoorShut>(*first).subscribe(
        [&](const DoorShut& e) { shutOnFirst.push_back(e.id); });
    auto b = MatchEventHub::of<DoorShut>(*second).subscribe(
        [&](const DoorShut& e) { shutOnSecond.push_back(e.id); });
    auto c = MatchEventHub::of<DoorOpened>(*first).subscribe(
        [&](const DoorOpened& e) { openedOnFirst.push_back(e.id); });

    MatchEventHub::of<DoorShut>(*first).emit({3});
    MatchEventHub::of<DoorOpened>(*first).emit({4});
    MatchEventHub::of<DoorShut>(*second).emit({5});

    EXPECT_EQ(shutOnFirst, std::vector<int>{3});
    EXPECT_EQ(openedOnFirst, std::vector<int>{4});
    EXPECT_EQ(shutOnSecond, std::vector<int>{5});
}

}  // namespace
}  // namespace jelly::core
