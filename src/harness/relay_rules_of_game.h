#pragma once

#include "server/relay_rules.h"

namespace jelly::harness {

// The relay rules the service checks for this game, read from the game's protocol tables: the host's and the
// referee's codes, and the codes that name their sender or the sender's object.
server::RelayRules relayRulesOfGame();

}  // namespace jelly::harness
