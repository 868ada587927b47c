#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scene_names.h"
#include "harness/local_network.h"
#include "lobby/entry/error_window.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/lobby_scenes.h"
#include "platform/engine/screen_controls.h"
#include "platform/engine/text.h"
#include "support/run_until.h"
#include "support/temp_folder.h"
#include "test_connector.h"

namespace jelly::lobby::testing {

using N = LobbyNames;

// The service and players that start in the lobby scene. Players made with their own connector run after the
// network's players in every frame.
class LobbyFixture : public ::testing::Test {
  protected:
    ~LobbyFixture() override { own_.clear(); }

    // Gives a player the lobby's scenes and a stand-in match scene, sets its nickname and opens the lobby.
    static void enterLobby(session::GameSession& s, const std::string& nickname) {
        auto& client = s.client();
        registerLobbyScenes(client);
        client.registerScene(content::SceneNames::gameBuildIndex, std::string(content::SceneNames::game),
                             [](engine::Scene& scene) { scene.createObject("MatchStandIn"); });
        client.settings().setString("Name", nickname);
        client.loadScene(N::roomsBuildIndex);
    }
    // A player on the shared network, in the lobby scene.
    session::GameSession& addPlayer(const std::string& name) {
        auto& s = net_.addSession(name, root_, 100 + net_.size());
        enterLobby(s, name);
        return s;
    }
    // A player whose connections go through the given connector.
    session::GameSession& addPlayerVia(TestConnector& connector, const std::string& name, int locale = 0) {
        engine::ClientConfig cfg;
        cfg.name = name;
        cfg.folders = engine::Folders::under(root_ / name);
        cfg.seed = 500 + own_.size();
        cfg.echoLevel = engine::LogLevel::Error;
        own_.push_back(std::make_unique<session::GameSession>(std::move(cfg), connector));
        auto& s = *own_.back();
        connector.clock = &s.client().clock();
        s.client().localization().select(locale);
        enterLobby(s, name);
        return s;
    }
    // A connector to the shared service.
    TestConnector& serviceConnector() {
        return *connectors_.emplace_back(std::make_unique<TestConnector>(&net_.hub()));
    }
    // A connector to a service that cannot be reached.
    TestConnector& deadConnector() {
        return *connectors_.emplace_back(std::make_unique<TestConnector>(nullptr));
    }

    void frame() {
        net_.frame();
        for (auto& s : own_) s->frame();
    }
    template <class Pred>
    bool runUntil(Pred pred, double seconds) {
        return jelly::test::runFramesUntil([this] { frame(); }, pred, jelly::test::framesIn(seconds));
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    static bool inLobby(session::GameSession& s) { return s.network().inLobby(); }
    static bool inScene(session::GameSession& s, std::string_view name) {
        return s.client().scene().name() == name;
    }
    static bool has(session::GameSession& s, std::string_view name) {
        engine::GameObject* o = s.client().scene().find(std::string(name));
        return o && !o->isBeingDestroyed();
    }
    static bool tagged(session::GameSession& s, std::string_view tag) {
        engine::GameObject* o = s.client().scene().findWithTag(std::string(tag));
        return o && !o->isBeingDestroyed();
    }
    static int errorWindows(session::GameSession& s) {
        int n = 0;
        for (auto* o : s.client().scene().findAllWithTag(std::string(N::errorTag)))
            if (!o->isBeingDestroyed()) ++n;
        return n;
    }
    // The text of the open error window; empty when none is open.
    static std::string errorText(session::GameSession& s) {
        engine::GameObject* o = s.client().scene().findWithTag(std::string(N::errorTag));
        if (!o || o->isBeingDestroyed()) return {};
        auto* shown = o->findChild(std::string(N::errorText));
        auto* text = shown ? shown->getComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    bool press(session::GameSession& s, std::string_view control) {
        return engine::controls::press(s.client().scene(), std::string(control));
    }
    bool type(session::GameSession& s, std::string_view control, const std::string& text) {
        return engine::controls::type(s.client().scene(), std::string(control), text);
    }

    jelly::test::TempFolder root_{"jelly-lobby-entry"};
    harness::LocalNetwork net_;
    std::vector<std::unique_ptr<TestConnector>> connectors_;
    // Destroyed first: they use the connectors and the network's hub.
    std::vector<std::unique_ptr<session::GameSession>> own_;
};

}  // namespace jelly::lobby::testing
