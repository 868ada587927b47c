#include <gtest/gtest.h>

#include <sstream>

#include "sim/sim_runner.h"

namespace jelly::sim {
namespace {

struct BadOptions {
    // Becomes the last part of the test's name, so gtest needs it unique and made of letters,
    // digits or underscores.
    std::string name;
    SimOptions options;
    // Only a part of the message, found anywhere in the error text, so the wording around it may
    // change freely.
    std::string message;
};

// Lets a table entry build its options in a single expression: the change is applied to a default
// SimOptions, which is returned by value.
SimOptions with(std::function<void(SimOptions&)> change) {
    SimOptions o;
    change(o);
    return o;
}

class SimBadOptions : public ::testing::TestWithParam<BadOptions> {};

TEST_P(SimBadOptions, EndWithAClearMessageAndExitCodeTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(runSim(GetParam().options, out, err), 2);
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// Several expected texts rest on the defaults. The drop and expect cases set no player count, so
// "1 to 6" and "6 to 10" hold only while a run has six bots by default. Values mostly lie just
// past a limit: 2 and 11 players for 3 to 10, or a recharge time of 12, which falls between the
// steps 10 and 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimBadOptions,
    ::testing::Values(
        BadOptions{"TooFewPlayers", with([](SimOptions& o) { o.players = 2; }), "--players must be 3 to 10"},
        BadOptions{"TooManyPlayers", with([](SimOptions& o) { o.players = 11; }),
                   "--players must be 3 to 10"},
        BadOptions{"NoRounds", with([](SimOptions& o) { o.rounds = 0; }), "--rounds"},
        BadOptions{"NoTime", with([](SimOptions& o) { o.maxMinutes = 0; }), "--max-minutes"},
        BadOptions{"UnknownSetting", with([](SimOptions& o) { o.settings = {"speed=3"}; }),
                   "unknown room setting"},
        BadOptions{"NotASetting", with([](SimOptions& o) { o.settings = {"deserters"}; }),
                   "expected KEY=VALUE"},
        BadOptions{"NotANumber", with([](SimOptions& o) { o.settings = {"deserters=two"}; }),
                   "is not a number"},
        BadOptions{"OutOfRange", with([](SimOptions& o) { o.settings = {"deserters=3"}; }), "must be 1 to 2"},
        BadOptions{"OffTheSteps", with([](SimOptions& o) { o.settings = {"rechargetime=12"}; }),
                   "rechargetime goes from 10 in steps of 5"},
        BadOptions{"MissingMap", with([](SimOptions& o) { o.mapFile = "/nonexistent/none.json"; }),
                   "none.json"},
        BadOptions{"BadAddress", with([](SimOptions& o) { o.connect = "127.0.0.1"; }), "HOST:PORT"},
        BadOptions{"LeaveWithoutTime", with([](SimOptions& o) { o.leave = {"2"}; }),
                   "expected ACTOR@SECONDS"},
        BadOptions{"DropOfNoBot", with([](SimOptions& o) { o.drop = {"7@10"}; }),
                   "ACTOR must be a bot of this run, 1 to 6"},
        BadOptions{"DropAtNegativeTime", with([](SimOptions& o) { o.drop = {"2@-1"}; }),
                   "expected ACTOR@SECONDS"},
        BadOptions{"JoinWithoutServer", with([](SimOptions& o) {
                       o.join = "ABCDEF";
                       // Set so that the missing server is the only thing left to refuse. The next
                       // case is the reverse, with a server but no expected count.
                       o.expect = 8;
                   }),
                   "--join needs --connect"},
        BadOptions{"JoinWithoutExpect", with([](SimOptions& o) {
                       o.join = "ABCDEF";
                       // Has the HOST:PORT form, so the case is not refused for its address, as
                       // BadAddress is.
                       o.connect = "127.0.0.1:1";
                   }),
                   "--join needs --expect"},
        BadOptions{"ExpectFewerThanHere", with([](SimOptions& o) { o.expect = 5; }),
                   "--expect must be 6 to 10"},
        BadOptions{"ChaosWithAServer", with([](SimOptions& o) {
                       // Well formed by itself, with the jitter below the delay and the loss under
                       // 0.9, so it is the combination with a server that is refused.
                       o.chaos = "100,20,0.1";
                       o.connect = "127.0.0.1:1";
                   }),
                   "--chaos is for the service in this process"},
        BadOptions{"ChaosMissingLoss", with([](SimOptions& o) { o.chaos = "100,20"; }),
                   "expected DELAY_MS,JITTER_MS,LOSS"},
        BadOptions{"ChaosJitterOverDelay", with([](SimOptions& o) { o.chaos = "10,20,0.1"; }),
                   "the jitter at most the delay"},
        BadOptions{"ChaosLossOverNinety", with([](SimOptions& o) { o.chaos = "100,20,95%"; }),
                   "the loss 0 to 0.9"},
        BadOptions{"UnwritableLog", with([](SimOptions& o) { o.logFile = "/nonexistent/dir/log.jsonl"; }),
                   "cannot write the log file"}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace jelly::sim
