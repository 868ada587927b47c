#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::engine {
class Client;
class GameObject;
}  // namespace jelly::engine

namespace jelly::round {

class MatchManager;

// The role draw on the host and the local application of a role: the player property, the name colours
// and the role's controls.
class RoleAssigner : public engine::Component {
  public:
    static constexpr engine::Color innocentName{1, 1, 1, 1};
    static constexpr engine::Color detectiveName{0, 0.34f, 0.61f, 1};
    static constexpr engine::Color deserterName{0.5f, 0.15f, 0.15f, 1};

    void awake() override;

    // The scene's component for this client; nullptr outside the match scene.
    static RoleAssigner* of(engine::Client& client);

    // Draws the roles for the room (only the host acts): c0 deserters, c1 detectives, c2 innocents.
    void dealRoles(int deserters, int detective, int innocents);
    // Applies the local player's role: publishes it, colours the names and shows the role's controls.
    void applyRole(int role, int viewID);
    // Gives the avatar its role and colours every avatar's name as the local player may see it.
    static void setRoleColours(engine::Client& client, int role, int ViewID);

    // True once this scene's draw gave the local player a role (before the service has echoed it).
    bool roleApplied() const { return applied_.has_value(); }
    // The local player's role in this round, once it is applied and the local player's property shows it;
    // empty before, so that nothing reads the role a previous round or the avatar's default left behind.
    std::optional<int> ownRole();

  private:
    MatchManager* manager() const;
    std::optional<int> applied_;
    bool confirmed_ = false;
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<RoleAssigner> registration_;
};

}  // namespace jelly::round
