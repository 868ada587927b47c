/*
 * Checks that replication finds the avatar's look through the movement each time, and does not
 * hold on to an Animator it met earlier. The parameterized test applies a walking state, changes
 * or destroys the look, applies the same state again and then captures. A separate test covers the
 * Animator flags on which those checks rest.
 */
#include <gtest/gtest.h>

#include "avatar/avatar_replication.h"
#include "avatar/avatar_tunables.h"
#include "avatar/character_movement.h"
#include "avatar_fixture.h"
#include "platform/engine/animator.h"

namespace jelly::avatar {
namespace {

using testing::OfflineMatch;

// What happens to the living look between two states: afterwards the "Walk" flag belongs on the object the
// movement names then, or nowhere when that object is gone.
struct LookChange {
    const char* name;
    bool destroyOld;
    bool makeNew;
};

class ReplicationLookTest : public ::testing::TestWithParam<LookChange> {};

// After the change, apply must write to the look named now, and capture must read from the same
// place.
TEST_P(ReplicationLookTest, TheWalkFlagFollowsTheLookTheMovementNamesNow) {
    OfflineMatch match;
    auto& avatar = testing::buildTestAvatar(match.scene(), nullptr);
    match.client().frame();
    auto& replication = *avatar.getComponent<AvatarReplication>();
    auto& movement = *avatar.getComponent<CharacterMovement>();
    auto* old = match.scene().findById(movement.AnimatorObject);
    ASSERT_NE(old, nullptr);

    realtime::ObjectState walking;
    walking.animationFlags = AvatarTunables::walkFlag;
    walking.facing = 1;
    replication.apply(walking);
    ASSERT_TRUE(old->getComponent<engine::Animator>()->getBool("Walk"));
    // Cleared by hand, so that a second write to the old look would show up below.
    old->getComponent<engine::Animator>()->setBool("Walk", false);

    const auto& change = GetParam();
    if (change.destroyOld) {
        match.scene().destroy(*old);
        // A frame runs after the destroy, and the pointer is dropped because it may no longer be
        // used.
        match.client().frame();
        old = nullptr;
    }
    // Stays null when no new look is made. The movement then still names the destroyed object, and
    // apply and capture have to cope with that.
    engine::Animator* now = nullptr;
    if (change.makeNew) {
        auto& other = match.scene().createObject("OtherLook");
        now = &other.addComponent<engine::Animator>();
        movement.AnimatorObject = other.id();
    }
    replication.apply(walking);
    if (now) {
        EXPECT_TRUE(now->getBool("Walk"));
    }
    if (old) {
        EXPECT_FALSE(old->getComponent<engine::Animator>()->getBool("Walk"));
    }
    // With no look left, capture must report no walk flag, even though the last applied state had
    // it set.
    EXPECT_EQ((replication.capture().animationFlags & AvatarTunables::walkFlag) != 0, now != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Changes, ReplicationLookTest,
                         ::testing::Values(LookChange{"AnotherObject", false, true},
                                           LookChange{"DestroyedAndReplaced", true, true},
                                           LookChange{"DestroyedAndGone", true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AnimatorTest, FlagsKeepTheirLatestValueAndAnUnsetOneIsFalse) {
    engine::Animator a;
    EXPECT_FALSE(a.getBool("Walk"));
    a.setBool("Walk", true);
    a.setBool("Dead", true);
    a.setBool("Walk", false);
    EXPECT_FALSE(a.getBool("Walk"));
    EXPECT_TRUE(a.getBool("Dead"));
    // A prefix of a known name must not match, and the count below shows that asking for an unset
    // flag adds no entry.
    EXPECT_FALSE(a.getBool("Wal"));
    EXPECT_EQ(a.bools().size(), 2u);
}

}  // namespace
}  // namespace jelly::avatar
