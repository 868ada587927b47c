#include "core/avatar_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "core/known_roles.h"
#include "core/roles.h"
#include "harness/local_network.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "support/quiet_client.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::core {
namespace {

constexpr int kGameScene = 2;

class AvatarDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        jelly::test::RoomPlan plan(2, root_, "DIRECT");
        plan.setUpClient = [](session::GameSession& s) {
            s.client().registerScene(kGameScene, "Game", [](engine::Scene&) {});
            s.client().templates().add(
                "Player", [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                    auto& o = scene.createObject("Player", parent);
                    o.addComponent<session::NetworkView>();
                    return o;
                });
        };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
    }
    session::GameSession& host() { return net_.session(0); }
    session::GameSession& owner() { return net_.session(1); }

    jelly::test::TempFolder root_{"jelly-avatar-directory"};
    harness::LocalNetwork net_;
};

TEST_F(AvatarDirectoryTest, AnotherPlayersAvatarIsFoundByIdAndItsRoleIsUnknownUntilToldThenKnown) {
    auto* mine = owner().instantiate("Player");
    ASSERT_NE(mine, nullptr);
    const auto id = mine->viewID();
    ASSERT_TRUE(net_.runUntil([&] { return host().view(id) != nullptr; }, 2));
    auto* seen = AvatarDirectory::avatarById(host().client(), id);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen, &host().view(id)->gameObject());
    EXPECT_FALSE(AvatarDirectory::isMine(*seen));
    EXPECT_TRUE(AvatarDirectory::isMine(mine->gameObject()));
    EXPECT_EQ(AvatarDirectory::viewIdOf(*seen), id);
    EXPECT_EQ(AvatarDirectory::playerOf(*seen), owner().network().localActor());
    // Before the reveal the host must not take the avatar for any role, the deserter's least of all.
    EXPECT_EQ(AvatarDirectory::roleOf(host().client(), *seen), std::nullopt);
    EXPECT_EQ(AvatarDirectory::colourOf(host().client(), *seen), std::nullopt);

    // A role the player writes for itself is no role: only what the referee tells counts.
    owner().network().setLocalPlayerProperties({{std::string(protocol::PlayerKeys::MyRole), Roles::Deserter},
                                                {std::string(protocol::PlayerKeys::MyColor), 4}});
    ASSERT_TRUE(
        net_.runUntil([&] { return AvatarDirectory::colourOf(host().client(), *seen).has_value(); }, 2));
    EXPECT_EQ(AvatarDirectory::colourOf(host().client(), *seen), 4);
    EXPECT_EQ(AvatarDirectory::roleOf(host().client(), *seen), std::nullopt);
    KnownRoles::of(host().client()).learn(owner().network().localActor(), Roles::Deserter);
    EXPECT_EQ(AvatarDirectory::roleOf(host().client(), *seen), Roles::Deserter);
    EXPECT_EQ(AvatarDirectory::avatarById(host().client(), id + 1000), nullptr);
}

TEST(AvatarDirectoryAloneTest, AnAvatarWithoutANetworkIsItsClientsOwnAndKnowsNothingElse) {
    jelly::test::TempFolder root{"jelly-avatar-directory-alone"};
    auto client = jelly::test::makeQuietClient(root);
    client->registerScene(kGameScene, "Game", [](engine::Scene& s) { s.createObject("Player"); });
    client->loadScene(kGameScene);
    auto* avatar = client->scene().find("Player");
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(AvatarDirectory::isMine(*avatar));
    EXPECT_EQ(AvatarDirectory::viewIdOf(*avatar), 0);
    EXPECT_EQ(AvatarDirectory::playerOf(*avatar), 0);
    EXPECT_EQ(AvatarDirectory::roleOf(*client, *avatar), std::nullopt);
    EXPECT_EQ(AvatarDirectory::localViewId(*client), std::nullopt);
    EXPECT_EQ(AvatarDirectory::avatarById(*client, 10), nullptr);
}

}  // namespace
}  // namespace jelly::core
