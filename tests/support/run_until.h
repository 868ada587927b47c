#pragma once

#include "harness/local_network.h"
#include "platform/engine/client.h"

namespace jelly::test {

// Runs `frame` until the condition holds or `maxFrames` frames have run; true when it held. For tests whose
// frame is more than one network's (players with their own connectors, say).
template <class Frame, class Pred>
bool runFramesUntil(Frame frame, Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        frame();
    }
    return pred();
}

// The number of frames in `s` seconds of game time.
inline int framesIn(double s) {
    return static_cast<int>(s * engine::Clock::kFramesPerSecond);
}

// Runs one client's frames until the condition holds or `maxFrames` frames have run; true when it held.
template <class Pred>
bool runUntil(engine::Client& client, Pred pred, int maxFrames) {
    return runFramesUntil([&] { client.frame(); }, pred, maxFrames);
}

// Runs a client for about `s` seconds of game time.
inline void runSeconds(engine::Client& client, double s) {
    client.frames(static_cast<int>(s * engine::Clock::kFramesPerSecond + 0.5));
}

// Runs every session of the network for about `s` seconds of game time.
inline void runSeconds(harness::LocalNetwork& net, double s) {
    net.frames(static_cast<int>(s * engine::Clock::kFramesPerSecond + 0.5));
}

// True when the condition holds for every session of the network.
template <class Pred>
bool allSessions(harness::LocalNetwork& net, Pred pred) {
    for (auto* s : net.sessions())
        if (!pred(*s)) return false;
    return true;
}

}  // namespace jelly::test
