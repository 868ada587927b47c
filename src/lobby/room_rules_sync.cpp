#include "lobby/room_rules_sync.h"

#include <string>

#include "core/match_event_hub.h"
#include "core/room_rule_values.h"
#include "lobby/lobby_match_events.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "protocol/room_keys.h"

namespace jelly::lobby {

int RoomRulesSync::loadRules(core::RoomRuleValues& data, const realtime::Properties& room) {
    int copied = 0;
    for (const auto& s : protocol::kRoomSettings) {
        auto it = room.find(std::string(s.key));
        const float* v = it == room.end() ? nullptr : it->second.get<float>();
        if (!v) break;
        data.ruleValues[std::string(s.key)] = *v;
        ++copied;
    }
    return copied;
}

bool RoomRulesSync::applyRuleChange(core::RoomRuleValues& data, const realtime::Properties& changed) {
    if (!changed.count(std::string(protocol::RoomKeys::SettingsEditMarker))) return false;
    for (const auto& [key, value] : changed) {
        auto slot = data.ruleValues.find(key);
        const float* v = value.get<float>();
        // A rule sent with another kind is left alone rather than guessed at.
        if (slot != data.ruleValues.end() && v) slot->second = *v;
    }
    return true;
}

void RoomRulesSync::onRoomPropertiesUpdate(const realtime::Properties& changed) {
    auto& data = client().state().get<core::RoomRuleValues>();
    if (applyRuleChange(data, changed)) {
        auto& changes = core::MatchEventHub::of<lobby::RoomSettingChanged>(client());
        for (const auto& [key, value] : changed)
            if (data.ruleValues.count(key) && value.get<float>()) changes.emit({key, *value.get<float>()});
    }
    // The settings editor answers "updateValues" and redraws from the copy.
    if (auto* editor = scene().findWithTag("customize")) editor->sendMessage("UpdateValues");
}

void RoomRulesSync::start() {
    auto* session = session::GameSession::of(client());
    if (const auto* room = session ? session->network().room() : nullptr) loadFrom(room->properties);
}

void RoomRulesSync::onEnable() {
    listen(true);
}
void RoomRulesSync::onDisable() {
    listen(false);
}
void RoomRulesSync::onDestroy() {
    listen(false);
}

void RoomRulesSync::listen(bool on) {
    // The session is kept from the moment of listening: while the client tears down, it is no longer found.
    if (on && !session_) session_ = session::GameSession::of(client());
    if (!session_ || listening_ == on) return;
    if (on)
        session_->network().addListener(*this);
    else
        session_->network().removeListener(*this);
    listening_ = on;
}

void RoomRulesSync::loadFrom(const realtime::Properties& room) {
    const int copied = loadRules(client().state().get<core::RoomRuleValues>(), room);
    if (copied < static_cast<int>(protocol::kRoomSettings.size()))
        client().log().warning("Room rule \"" +
                               std::string(protocol::kRoomSettings[static_cast<size_t>(copied)].key) +
                               "\" is missing or not a number; it and the rules after it keep their values");
}

}  // namespace jelly::lobby
