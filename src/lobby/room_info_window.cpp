#include "lobby/room_info_window.h"

#include <string>

#include "lobby/public_room_switch.h"
#include "lobby/room_info_names.h"
#include "lobby/room_name_update.h"
#include "lobby/room_players_page.h"
#include "lobby/room_settings_editor.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "protocol/room_keys.h"

namespace jelly::lobby {

namespace {

using engine::at;
using engine::Theme;
using Size = engine::Theme::FontSize;
using N = RoomInfoNames;

// The distance from one row's centre to the next. Rows are 58 high, which leaves a gap of 8.
constexpr float kRowHeight = 66;
// The 13 settings split into 7 rows on the left and 6 on the right.
constexpr int kRowsPerColumn = 7;

// One row's setting key with its English and Spanish caption. The key must match the protocol's
// spelling, because it is used for the lookup and for the controls' names.
struct Label {
    const char* key;
    const char* en;
    const char* es;
};

// The panel's order of the settings: the round's people first, then sight, weapons, tasks and meetings.
constexpr Label kLabels[] = {
    {"deserters", "Impostors", "Impostores"},
    {"enabledet", "Detective", "Detective"},
    {"detectivepoints", "Detective points", "Puntos del detective"},
    {"deserterpoints", "Hack points", "Puntos de hackeo"},
    {"inovision", "Crew vision", "Visión inocentes"},
    {"desvision", "Impostor vision", "Visión impostores"},
    {"rechargetime", "Kill cooldown", "Recarga del arma"},
    {"complex", "Long tasks", "Tareas largas"},
    {"normal", "Short tasks", "Tareas cortas"},
    {"discusstime", "Discussion", "Discusión"},
    {"votetime", "Voting", "Votación"},
    {"startnewdiscuss", "Emergency wait", "Espera de emergencia"},
    {"penalizacion", "Voter penalty", "Penalización"},
};
// Compares only the number of rows, so a misspelt or repeated key still compiles.
static_assert(std::size(kLabels) == protocol::kRoomSettings.size(), "every setting has a row");

}  // namespace

RoomInfoWindowScreen RoomInfoWindow::build(engine::Scene& scene, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& loc = scene.client().localization();
    RoomInfoWindowScreen ids;
    auto& root = ui.cover(parent, N::window, Theme::backdrop, engine::ScreenLayer::RoomInfoWindow);
    root.setTag(std::string(N::customizeTag));
    auto& panel = ui.panel(&root, "RoomInfoPanel", at({0, 0}, {1120, 660}), Theme::window);
    ui.boldText(&panel, "RoomInfoTitle", at({-400, 285}, {260, 56}), loc.pick("ROOM", "SALA"), Size::large);
    auto& code =
        ui.boldText(&panel, N::roomCode, at({-180, 285}, {220, 56}), "", Size::large, Theme::highlight);
    code.gameObject().addComponent<RoomNameUpdate>();

    // The switch: one control with a face for each state.
    auto& sw = ui.button(&panel, N::publicSwitch, at({250, 285}, {260, 60}), "", Size::body, Theme::inset);
    auto& publicFace = ui.boldText(&sw.gameObject(), N::publicFace, at({0, 0}, {240, 56}),
                                   loc.pick("PUBLIC", "PÚBLICA"), Size::body, Theme::goodInk);
    auto& privateFace = ui.boldText(&sw.gameObject(), N::privateFace, at({0, 0}, {240, 56}),
                                    loc.pick("PRIVATE", "PRIVADA"), Size::body, Theme::deserterInk);
    privateFace.gameObject().setActive(false);
    auto& publicSwitch = sw.gameObject().addComponent<PublicRoomSwitch>();
    publicSwitch.isPublicObject = publicFace.gameObject().id();
    publicSwitch.isPrivateObject = privateFace.gameObject().id();
    sw.addListener([&publicSwitch] { publicSwitch.flipSwitch(); });

    auto& close =
        ui.button(&panel, N::closeButton, at({522, 292}, Theme::closeButton), "X", Size::body, Theme::danger);
    auto& customize = root.addComponent<RoomSettingsEditor>();
    customize.parent = root.id();
    close.addListener([&customize] { customize.close(); });

    // Two pages share the panel below its top line: the rules, and the room's players.
    auto& rules = ui.node(&panel, N::rulesPage, at({0, 0}, {1120, 660}));
    auto& playersNode = ui.node(&panel, N::playersPage, at({0, 0}, {1120, 660}));
    auto& players = playersNode.addComponent<RoomPlayersPage>();
    players.rowParent = playersNode.id();
    playersNode.setActive(false);
    // The free place under the rules' right column, and the same place on the players page, switch pages.
    const engine::Place switchPlace = at({275, 190.0f - kRowHeight * (kRowsPerColumn - 1)}, {520, 58});
    auto& toPlayers = ui.button(&rules, N::playersButton, switchPlace, loc.pick("PLAYERS", "JUGADORES"),
                                Size::body, Theme::secondary);
    auto& toRules = ui.button(&playersNode, N::rulesButton, switchPlace, loc.pick("RULES", "REGLAS"),
                              Size::body, Theme::secondary);
    engine::GameObject* rulesObject = &rules;
    engine::GameObject* playersObject = &playersNode;
    toPlayers.addListener([rulesObject, playersObject] {
        rulesObject->setActive(false);
        playersObject->setActive(true);
    });
    toRules.addListener([rulesObject, playersObject] {
        playersObject->setActive(false);
        rulesObject->setActive(true);
    });

    for (size_t i = 0; i < std::size(kLabels); ++i) {
        const std::string key = kLabels[i].key;
        const float x = i < kRowsPerColumn ? -275.0f : 275.0f;
        const float y = 190.0f - kRowHeight * static_cast<float>(i % kRowsPerColumn);
        auto& row = ui.panel(&rules, "Row_" + key, at({x, y}, {520, 58}), Theme::inset);
        auto& label = ui.text(&row, "Label_" + key, at({-100, 0}, {300, 50}),
                              loc.pick(kLabels[i].en, kLabels[i].es), Size::note);
        label.align = engine::Text::Align::Left;
        customize.valueKeys.push_back(key);
        const auto* info = protocol::findRoomSetting(key);
        if (info && info->display == protocol::SettingDisplay::Toggle) {
            auto& toggle = ui.toggle(&row, std::string(N::valuePrefix) + key, at({152, 0}, {56, 40}), false);
            toggle.addListener([&customize, key](bool on) { customize.setToggleSetting(on, key); });
            customize.values.push_back(toggle.gameObject().id());
            customize.buttons.push_back(toggle.gameObject().id());
            ids.values.push_back(toggle.gameObject().id());
            ids.controls.push_back(toggle.gameObject().id());
            continue;
        }
        auto& minus = ui.button(&row, std::string(N::minusPrefix) + key, at({74, 0}, {50, 46}), "-",
                                Size::large, Theme::secondary);
        auto& value = ui.boldText(&row, std::string(N::valuePrefix) + key, at({152, 0}, {104, 50}), "",
                                  Size::body, Theme::highlight);
        auto& plus = ui.button(&row, std::string(N::plusPrefix) + key, at({230, 0}, {50, 46}), "+",
                               Size::large, Theme::secondary);
        minus.addListener([&customize, key] { customize.stepDown(key); });
        plus.addListener([&customize, key] { customize.stepUp(key); });
        customize.values.push_back(value.gameObject().id());
        customize.buttons.push_back(minus.gameObject().id());
        customize.buttons.push_back(plus.gameObject().id());
        ids.values.push_back(value.gameObject().id());
        ids.controls.push_back(minus.gameObject().id());
        ids.controls.push_back(plus.gameObject().id());
    }
    // The editor answers the room's changes by name (see the room's copy).
    customize.onMessage("UpdateValues", [&customize] { customize.updateValues(); });
    ids.root = root.id();
    ids.panel = panel.id();
    ids.code = code.gameObject().id();
    ids.publicSwitch = sw.gameObject().id();
    ids.close = close.gameObject().id();
    return ids;
}

// Has to run for a client before its room info control is pressed, since that control instantiates
// the window by this same name.
void RoomInfoWindow::registerTemplate(engine::Client& client) {
    client.templates().add(std::string(RoomInfoNames::windowTemplate),
                           engine::screenTemplate(&RoomInfoWindow::build));
}

}  // namespace jelly::lobby
