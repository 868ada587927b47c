#pragma once

#include <gtest/gtest.h>

#include "harness/local_network.h"

namespace jelly::test {

// Starts the round the way a host does, on a match scene with its start sequence: waits until the host's
// start control can be pressed, presses it, and runs until every client plays.
::testing::AssertionResult startRound(harness::LocalNetwork& net, size_t host = 0);

// Puts every client of the network into play at once, for test scenes that have no start sequence to run.
void putInPlay(harness::LocalNetwork& net);

}  // namespace jelly::test
