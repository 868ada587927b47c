/*
 * Gets clients into the Playing state in two ways. startRound presses the host's start control and
 * runs frames until each session's own state has changed, while putInPlay writes that state
 * directly and runs no frames. The state belongs to each client, so both have to go through every
 * session.
 */
#include "round_start.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "platform/engine/screen_controls.h"
#include "run_until.h"

namespace jelly::test {

namespace {

constexpr const char* kStartControl = "StartGameButton";
// How long the host may take to count everybody in, and the start sequence to run, in game seconds.
constexpr double kCountSeconds = 4;
constexpr double kStartSeconds = 10;

bool playing(session::GameSession& s) {
    return core::GameData::statics(s.client()).gameState == core::GameStates::Playing;
}

}  // namespace

::testing::AssertionResult startRound(harness::LocalNetwork& net, size_t host) {
    // Looks the scene up on each call, so that a scene load during the wait cannot leave the press
    // below acting on an old one.
    auto scene = [&]() -> engine::Scene& { return net.session(host).client().scene(); };
    if (!net.runUntil([&] { return engine::controls::canPress(scene(), kStartControl); }, kCountSeconds))
        return ::testing::AssertionFailure() << "the host's start control never became pressable";
    if (!engine::controls::press(scene(), kStartControl))
        return ::testing::AssertionFailure() << "the host's start control did not take the press";
    if (!net.runUntil([&] { return allSessions(net, playing); }, kStartSeconds))
        return ::testing::AssertionFailure() << "not every client came into play";
    return ::testing::AssertionSuccess();
}

void putInPlay(harness::LocalNetwork& net) {
    for (auto* s : net.sessions()) core::GameData::statics(s->client()).gameState = core::GameStates::Playing;
}

}  // namespace jelly::test
