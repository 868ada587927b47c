#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::devices {

// The hack points and the two sabotages of one client: spending and earning points, cutting the electricity,
// breaking the teleport system and repairing both. Every change is applied here first; with `called` false
// it is then broadcast, and a receiver runs the same operation with `called` true. `by` is the actor the
// change is told of (the local player when -1).
class Hacking {
  public:
    // Once per client: the four sabotage events, the round's start (the income), the meetings and the round
    // end, and the reward hook of the match state.
    static void install(engine::Client& client);

    // The reward: the one-point token adds one point (up to two), the two-point token sets two; a notice says
    // so in the selected language.
    static void rewardPoints(engine::Client& client, std::string_view points);
    // Spending: the one-point token empties the purse, the two-point token empties a purse of two only.
    static void spendPoints(engine::Client& client, std::string_view points);
    // The local purse as a count, 0 to 2.
    static int pointCount(engine::Client& client);

    static void cutElectricity(engine::Client& client, bool called, std::int32_t by = -1);
    static void breakTeleportSystem(engine::Client& client, bool called, std::int32_t by = -1);
    static void repairElectricity(engine::Client& client, bool called, std::int32_t by = -1);
    static void repairTeleportSystem(engine::Client& client, bool called, std::int32_t by = -1);

    // The text of the reward notice for a token in a language (0 English, 1 Spanish); empty otherwise.
    static std::string rewardNotice(std::string_view points, int language);

  private:
    static void setPurse(engine::Client& client, std::string purse);
    static void showSpot(engine::Scene& scene, std::string_view tag, bool out, bool in);
    static void siren(engine::Scene& scene, bool on);
    static void announce(engine::Client& client, const char* kind, std::int32_t by, bool active);
    // After a meeting the electricity cut is applied again from scratch, on every client that still has it.
    static void reapplyElectricity(engine::Client& client);
    static void startElectricity(engine::Client& client);
};

}  // namespace jelly::devices
