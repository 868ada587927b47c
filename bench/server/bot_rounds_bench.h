#pragma once

namespace jelly::bench {

// Registers BM_BotRoundsOverUdp: rooms of the game's own bots playing real rounds over UDP on jelly-server,
// each room judged by its referee, and the same rooms with --no-referees beside them.
void registerBotRounds();

}  // namespace jelly::bench
