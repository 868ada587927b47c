#include "bench/server/bot_room.h"

namespace jelly::bench {

namespace {

// The bots play on round after round for as long as the load runs.
constexpr int kEndlessRounds = 1000000;

}  // namespace

RoomActivity& RoomActivity::operator+=(const RoomActivity& other) {
    roundsStarted += other.roundsStarted;
    roundsEnded += other.roundsEnded;
    steps += other.steps;
    shots += other.shots;
    deaths += other.deaths;
    meetings += other.meetings;
    votes += other.votes;
    return *this;
}

BotRoom::BotRoom(int index, double startAt, std::chrono::steady_clock::time_point start)
    : index_(index), startAt_(startAt), start_(start) {}

bool BotRoom::run(double now, std::uint16_t port, std::string& error) {
    if (now < startAt_) return true;
    if (!match_) {
        sim::SimOptions options;
        options.players = kPlayers;
        options.rounds = kEndlessRounds;
        options.seed = static_cast<std::uint64_t>(index_) + 1;
        options.connect = "127.0.0.1:" + std::to_string(port);
        auto connector = std::make_unique<TimedConnector>("127.0.0.1", port, clock_, start_);
        connector_ = connector.get();
        match_ = sim::SimMatch::create(options, nullptr, error, std::move(connector));
        if (!match_) {
            connector_ = nullptr;
            return false;
        }
        creator_ = match_->players().front();
        match_->log().observe([this](const matchlog::MatchLog::Line& line) { count(line); });
    }
    // The game's clock runs a fixed step a frame; the room is due a frame whenever the wall is past it.
    for (int n = 0; n < kMostFramesAtOnce && startAt_ + match_->time() <= now; ++n) match_->step();
    if (startAt_ + match_->time() + kMostFramesAtOnce * engine::Clock::kFrameSeconds < now) {
        // Too far behind to catch up: the room skips ahead rather than burst.
        skipped_ += now - match_->time() - startAt_;
        startAt_ = now - match_->time();
    }
    return true;
}

void BotRoom::count(const matchlog::MatchLog::Line& line) {
    if (!clock_.measuring()) return;
    const std::string kind = line.value("ev", std::string());
    // Each player logs only its own steps.
    if (kind == "step") ++activity_.steps;
    if (line.value("client", -1) != creator_->network().localActor()) return;
    if (kind == "round_start") ++activity_.roundsStarted;
    if (kind == "round_end") ++activity_.roundsEnded;
    if (kind == "shot") ++activity_.shots;
    if (kind == "dead") ++activity_.deaths;
    if (kind == "meeting") ++activity_.meetings;
    if (kind == "vote") ++activity_.votes;
}

}  // namespace jelly::bench
