#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/known_roles.h"
#include "harness/local_network.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "platform/session/network_view.h"
#include "protocol/player_property.h"
#include "protocol/room_keys.h"
#include "round/match_manager.h"
#include "round/match_registry.h"
#include "support/given_roles.h"
#include "support/room_of_players.h"
#include "support/round_start.h"
#include "support/temp_folder.h"

namespace jelly::content::test {

// Several players in one process on the shipped map: the host makes the room and loads "Game", the others
// join and follow. Each avatar publishes its own id under "ViewID"; the fixture waits until every client sees
// them.
class MatchFixture : public ::testing::Test {
  protected:
    // Starts n players; `rules` overrides the room's creation values; `before` runs on each session once all
    // are in the room, before the match scene loads.
    void startMatch(int n, std::map<std::string, float> rules = {},
                    const std::function<void(session::GameSession&)>& before = {}) {
        jelly::test::RoomPlan plan(n, root_);
        plan.gameBeforeJoins = false;
        plan.gameSeconds = 5;
        plan.setUpClient = [](session::GameSession& s) {
            ASSERT_EQ(GameScene::registerFromFile(s.client(), JELLY_ASSETS_DIR "/maps/base.json", nullptr),
                      "");
        };
        for (const auto& r : protocol::kRoomSettings)
            plan.options.initialProperties[std::string(r.key)] = realtime::Value(r.defaultValue);
        for (const auto& [k, v] : rules) plan.options.initialProperties[k] = realtime::Value(v);
        if (before)
            plan.beforeGame = [&] {
                for (auto* s : net_.sessions()) before(*s);
                net_.frames(5);
            };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
        ASSERT_TRUE(net_.runUntil([&] { return all([&](auto& s) { return avatarsOn(s) == n; }); }, 5))
            << "avatars on the host: " << avatarsOn(host());
        ASSERT_TRUE(net_.runUntil([&] { return all([&](auto& s) { return viewIdsKnown(s); }); }, 3));
        // The avatars' own first publishes (colour, slot, the innocent role) are through before a test acts.
        net_.frames(60);
    }

    // True when this client sees a "ViewID" naming an avatar for every player of the room.
    static bool viewIdsKnown(session::GameSession& s) {
        for (const auto* p : s.network().players()) {
            const auto id = protocol::intProperty(*p, "ViewID");
            if (!id || !s.view(*id)) return false;
        }
        return true;
    }

    template <class Pred>
    bool all(Pred pred) {
        for (auto* s : net_.sessions())
            if (!pred(*s)) return false;
        return true;
    }
    static int avatarsOn(session::GameSession& s) {
        if (s.client().scene().name() != "Game") return -1;
        int a = 0;
        for (const auto& [id, obj] : s.network().objects())
            if (id >= 10 && s.view(id)) ++a;
        return a;
    }
    static round::MatchManager& manager(session::GameSession& s) {
        return *s.client().state().get<round::MatchRegistry>().matchManager;
    }
    static core::GameDataStatics& statics(session::GameSession& s) {
        return core::GameData::statics(s.client());
    }
    static engine::GameObject* findAny(session::GameSession& s, const std::string& name) {
        for (auto* o : s.client().scene().objects())
            if (o->name() == name && !o->isBeingDestroyed()) return o;
        return nullptr;
    }
    static bool startingsActive(session::GameSession& s) {
        auto* o = findAny(s, "Startings");
        return o && o->activeSelf();
    }
    // The role of a player as the observer's client knows it.
    static std::optional<int> role(session::GameSession& observer, std::int32_t actor) {
        return core::knownRole(observer.client(), actor);
    }
    // The role the referee (the host) drew for a player.
    std::optional<int> drawn(std::int32_t actor) { return core::drawnRole(host().client(), actor); }
    // Waits until the host counts enough avatars, then presses the start control.
    void pressStart() {
        ASSERT_TRUE(net_.runUntil(
            [&] { return engine::controls::canPress(host().client().scene(), "StartGameButton"); }, 4));
        ASSERT_TRUE(engine::controls::press(host().client().scene(), "StartGameButton"));
    }
    // Starts the round as the host does and runs until every client plays.
    void startRound() { ASSERT_TRUE(jelly::test::startRound(net_)); }

    session::GameSession& host() { return net_.session(0); }
    jelly::test::TempFolder root_{"jelly-match"};
    harness::LocalNetwork net_;
};

}  // namespace jelly::content::test
