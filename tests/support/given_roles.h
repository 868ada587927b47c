#pragma once

#include <cstdint>
#include <vector>

#include "harness/local_network.h"

namespace jelly::test {

// Gives the clients the roles of a draw as the referee would tell them, for test scenes without a start
// sequence: the referee's client records the whole draw, every client learns the roles its player may know
// and the role counts, in place of all it knew. roles[i] is the role of client i's player.
void giveRoles(harness::LocalNetwork& net, const std::vector<std::int32_t>& roles);

}  // namespace jelly::test
