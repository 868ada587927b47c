#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/sabotage_kind.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::devices {

// The hack points and the sabotages of one client: spending and earning points, starting a sabotage and
// ending it, each as its row of the sabotage table says. Every change is applied here first; with `called`
// false it is then broadcast, and a receiver runs the same operation with `called` true. `by` is the actor
// the change is told of (the local player when -1).
class Hacking {
  public:
    // Once per client: each sabotage's start and fix events, the finished repairs, the round's start (the
    // income), the meetings and the round end, and the reward hook of the match state.
    static void install(engine::Client& client);

    // The reward: the one-point token adds one point (up to two), the two-point token sets two; a notice says
    // so in the selected language.
    static void rewardPoints(engine::Client& client, std::string_view points);
    // Spending: the one-point token empties the purse, the two-point token empties a purse of two only.
    static void spendPoints(engine::Client& client, std::string_view points);
    // The local purse as a count, 0 to 2.
    static int pointCount(engine::Client& client);

    // Starts a sabotage unless one is already on.
    static void startSabotage(engine::Client& client, core::SabotageKind kind, bool called,
                              std::int32_t by = -1);
    // Ends a sabotage; the repair is told of only when it was on here.
    static void endSabotage(engine::Client& client, core::SabotageKind kind, bool called,
                            std::int32_t by = -1);

    // The text of the reward notice for a token in a language (0 English, 1 Spanish); empty otherwise.
    static std::string rewardNotice(std::string_view points, int language);

  private:
    static void setPurse(engine::Client& client, std::string purse);
    static void showSpot(engine::Scene& scene, std::string_view tag, bool out, bool in);
    static void siren(engine::Scene& scene, bool on);
    static void announce(engine::Client& client, core::SabotageKind kind, std::int32_t by, bool active);
    static void raise(engine::Client& client, std::uint8_t code);
    // After a meeting a sabotage that outlasts it is applied again from scratch, on every client that still
    // has it.
    static void reapply(engine::Client& client, core::SabotageKind kind);
    // The spot, the flag, the pointer and the alarm of a sabotage that starts or is shown again.
    static void showSabotage(engine::Client& client, core::SabotageKind kind);
};

}  // namespace jelly::devices
