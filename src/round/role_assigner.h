#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::engine {
class Client;
class GameObject;
}  // namespace jelly::engine

namespace jelly::session {
class NetworkView;
}

namespace jelly::round {

class MatchManager;

// The role draw on the referee, which tells each role only to the clients that may know it (RoleAudience),
// and on every client what it is told: the roles it knows, the name colours and its own role's controls.
// Its object carries the network view the role calls travel on.
class RoleAssigner : public engine::Component {
  public:
    static constexpr engine::Color innocentName{1, 1, 1, 1};
    static constexpr engine::Color detectiveName{0, 0.34f, 0.61f, 1};
    static constexpr engine::Color deserterName{0.5f, 0.15f, 0.15f, 1};

    void awake() override;
    void onDestroy() override;

    // The scene's component for this client; nullptr outside the match scene.
    static RoleAssigner* of(engine::Client& client);

    // Draws the roles for the room (only the referee acts): c0 deserters, c1 detectives, c2 innocents.
    void dealRoles(int deserters, int detective, int innocents);
    // On the referee: tells every player in the room the role of `actor` (its ejection shows it), or every
    // role of the draw (the round's end shows them all). Nothing elsewhere.
    static void revealToAll(engine::Client& client, std::int32_t actor);
    static void revealAll(engine::Client& client);
    // Applies the local player's role: colours the names and shows the role's controls.
    void applyRole(int role, int viewID);
    // Gives the avatar its role and colours every avatar's name as the local player may see it.
    static void setRoleColours(engine::Client& client, int role, int ViewID);

    // True once this scene's draw gave the local player a role (before the service has echoed it).
    bool roleApplied() const { return applied_.has_value(); }
    // The local player's role in this round, once the referee told it; empty before, so that nothing reads
    // the role a previous round left behind.
    std::optional<int> ownRole() const { return applied_; }

  private:
    MatchManager* manager() const;
    session::NetworkView* rolesView() const;
    // The referee sends the roles of players in the room to their audiences and everybody the counts.
    void tellDraw();
    void tellCounts(std::int32_t leaver);
    void told(std::int32_t actor, std::int32_t role);
    std::optional<int> applied_;
    std::vector<core::Subscription> routes_;
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<RoleAssigner> registration_;
};

}  // namespace jelly::round
