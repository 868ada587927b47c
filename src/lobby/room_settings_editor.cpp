#include "lobby/room_settings_editor.h"

#include <cmath>
#include <cstdio>

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/room_rule_values.h"
#include "core/screen_guards.h"
#include "lobby/lobby_tunables.h"
#include "lobby/room_network.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "platform/realtime/realtime_client.h"
#include "protocol/room_keys.h"

namespace jelly::lobby {

namespace {

bool isToggleKey(const std::string& key) {
    const auto* info = protocol::findRoomSetting(key);
    return info && info->display == protocol::SettingDisplay::Toggle;
}

}  // namespace

float RoomSettingsEditor::stepped(float value, const std::array<float, 3>& range, bool up) {
    const auto [min, max, step] = range;
    float v = 0;
    if (up)
        v = max >= value + step ? value + step : min;
    else
        v = min <= value - step ? value - step : max;
    return std::round(v * 100.0f) / 100.0f;
}

std::string RoomSettingsEditor::shown(const std::string& key, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    // A float carries no more than two decimals here; what is left of them only when it is not zero.
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    const auto* info = protocol::findRoomSetting(key);
    if (info && info->display == protocol::SettingDisplay::NumberTimes) text += "x";
    if (info && info->display == protocol::SettingDisplay::NumberSeconds) text += "s";
    return text;
}

realtime::RealtimeClient* RoomSettingsEditor::hostNetwork() const {
    if (core::GameData::statics(client()).gameState != core::GameStates::Waiting ||
        core::ScreenGuards::isOpen(scene(), core::ScreenTags::StartSequence))
        return nullptr;
    realtime::RealtimeClient* n = roomNetworkOf(client());
    return n && n->inRoom() && n->isHost() ? n : nullptr;
}

engine::Routine RoomSettingsEditor::closeAtStart() {
    for (;;) {
        if (core::GameData::statics(client()).gameState != core::GameStates::Waiting ||
            core::ScreenGuards::isOpen(scene(), core::ScreenTags::StartSequence)) {
            close();
            co_return;
        }
        co_await engine::wait(LobbyTunables::startCheckSeconds);
    }
}

void RoomSettingsEditor::start() {
    updateValues();
    startRoutine("closeAtStart", closeAtStart());
    if (!hideControlsFromGuests || hostNetwork()) return;
    for (engine::ObjectId id : buttons) {
        engine::GameObject* o = scene().findById(id);
        if (!o) continue;
        if (o->getComponent<engine::Button>())
            o->setActive(false);
        else if (auto* toggle = o->getComponent<engine::Toggle>())
            toggle->interactable = false;
    }
}

void RoomSettingsEditor::updateValues() {
    const auto& data = client().state().get<core::RoomRuleValues>();
    for (size_t i = 0; i < values.size() && i < valueKeys.size(); ++i) {
        engine::GameObject* o = scene().findById(values[i]);
        if (!o) continue;
        const std::string& key = valueKeys[i];
        if (isToggleKey(key)) {
            // Showing the copy is not a press: the toggle's listeners stay quiet.
            if (auto* toggle = o->getComponent<engine::Toggle>())
                toggle->setIsOnWithoutNotify(data.isOn(key));
        } else if (auto* text = o->getComponent<engine::Text>()) {
            text->text = shown(key, data.value(key));
        }
    }
}

void RoomSettingsEditor::stepUp(const std::string& key) {
    auto& data = client().state().get<core::RoomRuleValues>();
    const auto range = data.ruleRanges.find(key);
    if (!hostNetwork() || range == data.ruleRanges.end()) return;
    write(key, stepped(data.value(key), range->second, true));
}

void RoomSettingsEditor::stepDown(const std::string& key) {
    auto& data = client().state().get<core::RoomRuleValues>();
    const auto range = data.ruleRanges.find(key);
    if (!hostNetwork() || range == data.ruleRanges.end()) return;
    write(key, stepped(data.value(key), range->second, false));
}

void RoomSettingsEditor::setDetectiveEnabled(bool on) {
    setToggleSetting(on, "enabledet");
}

void RoomSettingsEditor::setPenaltyEnabled(bool on) {
    setToggleSetting(on, "penalizacion");
}

void RoomSettingsEditor::setToggleSetting(bool on, const std::string& key) {
    if (!hostNetwork() || !isToggleKey(key)) return;
    write(key, on ? 1.0f : 0.0f);
}

void RoomSettingsEditor::write(const std::string& key, float value) {
    realtime::RealtimeClient* n = hostNetwork();
    if (!n) return;
    client().state().get<core::RoomRuleValues>().ruleValues[key] = value;
    realtime::Properties change{
        {key, realtime::Value(value)},
        {std::string(protocol::RoomKeys::SettingsEditMarker), realtime::Value(std::int32_t{1})}};
    n->setRoomProperties(change);
    client().settings().setFloat(key, value);
    updateMirror(key, std::move(change));
}

void RoomSettingsEditor::updateMirror(const std::string& key, realtime::Properties change) {
    change.erase(std::string(protocol::RoomKeys::SettingsEditMarker));
    change.erase(key);
    const auto* info = protocol::findRoomSetting(key);
    if (!info || info->mirror.empty()) return;
    change[std::string(info->mirror)] =
        realtime::Value(client().state().get<core::RoomRuleValues>().value(key));
    if (realtime::RealtimeClient* n = hostNetwork()) n->setRoomProperties(change);
}

void RoomSettingsEditor::close() {
    if (engine::GameObject* window = scene().findById(parent))
        scene().destroy(*window);
    else
        scene().destroy(gameObject());
}

}  // namespace jelly::lobby
