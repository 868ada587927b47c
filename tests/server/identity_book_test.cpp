#include "server/identity_book.h"

#include <gtest/gtest.h>

namespace jelly::server {
namespace {

constexpr double kKeep = 60.0;

TEST(IdentityBook, ATokenKeepsItsIdWhileHeldAndForTheKeepTimeAfterItsLastHolder) {
    IdentityBook book(kKeep);
    const IdentityBook::Identity first = book.take("");
    EXPECT_EQ(first.token.size(), IdentityBook::kTokenBytes * 2);
    EXPECT_EQ(first.playerId.size(), IdentityBook::kPlayerIdBytes * 2);

    // A second connection presents the token while the first still holds it, then the first goes.
    EXPECT_EQ(book.take(first.token).playerId, first.playerId);
    book.release(first.token, 10.0);
    book.expire(10.0 + kKeep + 1.0);
    EXPECT_EQ(book.size(), 1u) << "one holder is left";

    book.release(first.token, 20.0);
    book.expire(20.0 + kKeep - 1.0);
    EXPECT_EQ(book.take(first.token).playerId, first.playerId) << "within the keep time";
    book.release(first.token, 30.0);
    // The release at 20 is stale once the token was taken again: only the one at 30 counts.
    book.expire(20.0 + kKeep + 1.0);
    EXPECT_EQ(book.size(), 1u);
    book.expire(30.0 + kKeep);
    EXPECT_EQ(book.size(), 0u);
    const IdentityBook::Identity after = book.take(first.token);
    EXPECT_NE(after.token, first.token) << "a forgotten token chooses nothing";
    EXPECT_NE(after.playerId, first.playerId);
}

TEST(IdentityBook, ReleasingWhatItDoesNotHoldChangesNothing) {
    IdentityBook book(kKeep);
    const IdentityBook::Identity held = book.take("");
    book.release("not a token", 1.0);
    book.release(held.token, 1.0);
    book.release(held.token, 2.0);
    book.expire(1.0 + kKeep);
    EXPECT_EQ(book.size(), 0u) << "a second release neither counts twice nor delays the first";
}

}  // namespace
}  // namespace jelly::server
