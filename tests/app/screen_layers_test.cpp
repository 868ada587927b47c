#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "appearance/client_inventory.h"
#include "appearance/customize_window.h"
#include "appearance/save_load_object.h"
#include "content/game_setup.h"
#include "content/scene_names.h"
#include "core/screen_guards.h"
#include "devices/device_names.h"
#include "devices/hacking_names.h"
#include "kills/kill_names.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/room_info_names.h"
#include "meetings/meeting_names.h"
#include "menus/menu_names.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_layer.h"
#include "support/temp_folder.h"
#include "tasks/task_names.h"

namespace jelly::app {
namespace {

using engine::GameObject;
using engine::ScreenLayer;

// The object that carries a screen's layer, found by its name, its tag or its id, shown or not.
struct Carrier {
    std::string_view name;
    std::string_view tag;
    engine::ObjectId id = 0;
};
Carrier named(std::string_view name) {
    return {name, {}};
}
Carrier tagged(std::string_view tag) {
    return {{}, tag};
}

// Every screen of the game built in one match scene: the scene's own (HUD, chat, notices, task bar, siren,
// repair pointer, start screen), every window and mini-game a match opens, the lobby's windows, and the
// window about an unreadable inventory file.
class ScreenLayers : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ClientConfig config;
        config.name = "layers";
        config.folders = engine::Folders::under(root_);
        config.echo = nullptr;
        client_ = std::make_unique<engine::Client>(config);
        ASSERT_EQ(content::installGame(*client_), "");
        // A folder where the inventory file should be makes the match scene show its problem window.
        std::filesystem::create_directories(appearance::ClientInventory::of(*client_).file() / "inside");
        ASSERT_TRUE(client_->loadScene(content::SceneNames::gameBuildIndex));
        client_->frames(2);
        const std::string_view templates[] = {
            meetings::MeetingNames::votingTemplate,
            meetings::MeetingNames::meetingTemplate,
            meetings::MeetingNames::confirmationTemplate,
            meetings::MeetingNames::reportAlertTemplate,
            meetings::MeetingNames::panelTemplate,
            meetings::MeetingNames::suspectsTemplate,
            devices::DeviceNames::chooserTemplate,
            devices::DeviceNames::fullMapTemplate,
            devices::HackingNames::deserterTabletTemplate,
            tasks::TaskNames::tabletTemplate,
            tasks::TaskNames::wrongTemplate,
            lobby::RoomInfoNames::windowTemplate,
            appearance::CustomizeWindow::templateName,
            menus::MenuNames::pauseGameTemplate,
            menus::MenuNames::leaveTemplate,
            "WIN_SCREEN",
            lobby::LobbyNames::joinWindowTemplate,
            lobby::LobbyNames::blackScreenTemplate,
            lobby::LobbyNames::loadingTemplate,
            lobby::LobbyNames::errorTemplate,
        };
        for (auto name : templates) ASSERT_NE(scene().instantiate(std::string(name)), nullptr) << name;
        // Every mini-game, and the cameras' screen that opens as one.
        for (auto name : content::kTaskTemplates) {
            GameObject* made = scene().instantiate(std::string(name));
            ASSERT_NE(made, nullptr) << name;
            if (name != devices::DeviceNames::cameraScreen) miniGames_.push_back({name, {}, made->id()});
        }
    }

    engine::Scene& scene() { return client_->scene(); }

    GameObject* find(const Carrier& c) {
        for (GameObject* o : scene().objects())
            if (c.id ? o->id() == c.id
                     : (!c.name.empty() && o->name() == c.name) || (!c.tag.empty() && o->tag() == c.tag))
                return o;
        return nullptr;
    }
    static int layerOf(const GameObject& o) {
        const auto* rt = o.getComponent<engine::RectTransform>();
        return rt ? rt->effectiveDrawOrder() : -1;
    }

    // Where each layer's screens carry it. Several carriers share a layer only as parts of one screen, or as
    // screens of one kind that open one at a time (the mini-games).
    std::map<ScreenLayer, std::vector<Carrier>> carriers() const {
        return {
            {ScreenLayer::Base, {named(meetings::MeetingNames::controlsCanvas)}},
            {ScreenLayer::KillCooldown, {named(kills::KillNames::killTimeText)}},
            {ScreenLayer::ProgressBar, {named(content::SceneNames::progressBar)}},
            {ScreenLayer::JoinWindow, {named(lobby::LobbyNames::joinWindow)}},
            {ScreenLayer::BlackScreen, {named(lobby::LobbyNames::blackScreen)}},
            {ScreenLayer::Loading, {named(lobby::LobbyNames::loadingScreen)}},
            {ScreenLayer::Voting, {named(meetings::MeetingNames::votingTemplate)}},
            {ScreenLayer::MeetingTimer, {named(meetings::MeetingNames::meetingTemplate)}},
            // The CHAT control and the panel it opens.
            {ScreenLayer::Chat, {named("ChatButton"), tagged(core::ScreenTags::Chat)}},
            {ScreenLayer::ErrorWindow, {named(lobby::LobbyNames::errorWindow)}},
            {ScreenLayer::Notices, {named("Notifications")}},
            {ScreenLayer::Siren, {tagged(devices::HackingNames::siren)}},
            {ScreenLayer::PadChooser, {named(devices::DeviceNames::chooserTemplate)}},
            {ScreenLayer::RoomInfoWindow, {named(lobby::RoomInfoNames::window)}},
            {ScreenLayer::RepairPointer, {named(devices::HackingNames::pointerScreen)}},
            {ScreenLayer::FullMap, {named(devices::DeviceNames::fullMapTemplate)}},
            {ScreenLayer::MeetingAlert, {named(meetings::MeetingNames::reportAlertTemplate)}},
            {ScreenLayer::EmergencyPanel, {named(meetings::MeetingNames::panelTemplate)}},
            {ScreenLayer::BodyFound, {named(meetings::MeetingNames::suspectsTemplate)}},
            {ScreenLayer::VoteConfirmation, {named(meetings::MeetingNames::confirmationTemplate)}},
            {ScreenLayer::MiniGame, miniGames_},
            {ScreenLayer::Cameras, {named(devices::DeviceNames::cameraScreen)}},
            {ScreenLayer::StartSequence, {tagged(core::ScreenTags::StartSequence)}},
            {ScreenLayer::HackTablet, {named(devices::HackingNames::hackRoot)}},
            {ScreenLayer::CompletionTablet, {tagged(tasks::TaskNames::tabletTag)}},
            {ScreenLayer::CustomizeWindow, {named(appearance::CustomizeWindow::templateName)}},
            {ScreenLayer::WrongAnswer, {named(tasks::TaskNames::wrongTemplate)}},
            {ScreenLayer::PauseMenu, {named(menus::MenuNames::pauseMenu)}},
            {ScreenLayer::LeaveConfirmation, {named(menus::MenuNames::leaveScreen)}},
            {ScreenLayer::InventoryProblem, {named(appearance::SaveLoadObject::problemWindow)}},
            {ScreenLayer::ResultScreen, {named("WIN_SCREEN")}},
        };
    }

    jelly::test::TempFolder root_{"jelly-screen-layers"};
    std::unique_ptr<engine::Client> client_;
    std::vector<Carrier> miniGames_;
};

TEST_F(ScreenLayers, EveryScreenIsDrawnAtItsOwnLayerAndNoOtherScreenTakesIt) {
    const auto table = carriers();
    for (const auto& [layer, where] : table)
        for (const auto& c : where) {
            SCOPED_TRACE(std::string(c.name) + std::string(c.tag));
            const GameObject* o = find(c);
            ASSERT_NE(o, nullptr) << "the screen is built";
            EXPECT_EQ(layerOf(*o), engine::drawOrderOf(layer));
        }
    // Every object that starts a layer of its own is a carrier of the table: a screen put on a layer by a
    // bare number, or on a layer another screen holds, shows up here.
    std::set<const GameObject*> known;
    for (const auto& [layer, where] : table)
        for (const auto& c : where) known.insert(find(c));
    std::vector<std::string> strays;
    for (const GameObject* o : scene().objects()) {
        const auto* rt = o->getComponent<engine::RectTransform>();
        if (!rt || rt->drawOrder == 0 || known.count(o)) continue;
        const GameObject* up = o->parent();
        if (up && layerOf(*up) == rt->drawOrder) continue;  // a part restating its screen's layer
        strays.push_back(o->name() + " at " + std::to_string(rt->drawOrder));
    }
    EXPECT_TRUE(strays.empty()) << ::testing::PrintToString(strays);
    for (auto layer : engine::kScreenLayers) EXPECT_EQ(table.count(layer), 1u) << engine::drawOrderOf(layer);
}

TEST_F(ScreenLayers, ScreensOpenTogetherDrawInTheOrderAPlayerNeeds) {
    struct Moment {
        const char* what;
        std::vector<ScreenLayer> bottomToTop;
    };
    using L = ScreenLayer;
    // What a player can have open at once, bottom to top. The pause menu and its confirmation come over
    // whatever is open; only the round's end comes over them.
    const Moment moments[] = {
        {"the lobby",
         {L::Base, L::JoinWindow, L::BlackScreen, L::Loading, L::ErrorWindow, L::InventoryProblem}},
        {"the waiting room",
         {L::Base, L::Chat, L::Notices, L::PadChooser, L::RoomInfoWindow, L::CustomizeWindow, L::PauseMenu,
          L::LeaveConfirmation, L::InventoryProblem}},
        {"the round's start",
         {L::Base, L::KillCooldown, L::ProgressBar, L::Chat, L::Notices, L::StartSequence, L::PauseMenu,
          L::LeaveConfirmation}},
        {"a crew member's task",
         {L::Base, L::ProgressBar, L::Chat, L::Notices, L::Siren, L::PadChooser, L::RepairPointer, L::FullMap,
          L::MiniGame, L::CompletionTablet, L::WrongAnswer, L::PauseMenu, L::LeaveConfirmation,
          L::ResultScreen}},
        {"an impostor's or the detective's devices",
         {L::Base, L::KillCooldown, L::ProgressBar, L::Chat, L::Notices, L::Siren, L::PadChooser,
          L::RepairPointer, L::FullMap, L::Cameras, L::HackTablet, L::PauseMenu, L::LeaveConfirmation,
          L::ResultScreen}},
        {"a body found",
         {L::Base, L::KillCooldown, L::ProgressBar, L::Chat, L::Notices, L::Siren, L::RepairPointer,
          L::MeetingAlert, L::BodyFound, L::PauseMenu, L::LeaveConfirmation}},
        {"the emergency point",
         {L::Base, L::ProgressBar, L::Chat, L::Notices, L::Siren, L::RepairPointer, L::MeetingAlert,
          L::EmergencyPanel, L::PauseMenu, L::LeaveConfirmation}},
        {"the meeting",
         {L::Base, L::ProgressBar, L::Voting, L::MeetingTimer, L::Chat, L::Notices, L::MeetingAlert,
          L::VoteConfirmation, L::PauseMenu, L::LeaveConfirmation, L::ResultScreen}},
    };
    const auto table = carriers();
    for (const auto& m : moments) {
        SCOPED_TRACE(m.what);
        std::vector<int> drawn;
        for (auto layer : m.bottomToTop) {
            const GameObject* o = find(table.at(layer).front());
            ASSERT_NE(o, nullptr) << engine::drawOrderOf(layer);
            drawn.push_back(layerOf(*o));
        }
        // Strictly rising: each screen over the one before it, and no two on the same layer.
        EXPECT_TRUE(std::adjacent_find(drawn.begin(), drawn.end(), std::greater_equal<>()) == drawn.end())
            << ::testing::PrintToString(drawn);
    }
}

}  // namespace
}  // namespace jelly::app
