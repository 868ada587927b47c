#include "lobby/room_rules_sync.h"

#include <string>

#include "core/room_rule_values.h"
#include "core/match_events.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "protocol/room_keys.h"

namespace jelly::lobby {

int DataRoom::Load(core::customData& data, const realtime::Properties& room) {
    int copied = 0;
    for (const auto& s : protocol::kRoomSettings) {
        auto it = room.find(std::string(s.key));
        const float* v = it == room.end() ? nullptr : it->second.get<float>();
        if (!v) break;
        data.dataActual[std::string(s.key)] = *v;
        ++copied;
    }
    return copied;
}

bool DataRoom::ApplyChange(core::customData& data, const realtime::Properties& changed) {
    if (!changed.count(std::string(protocol::RoomKeys::customroom))) return false;
    for (const auto& [key, value] : changed) {
        auto slot = data.dataActual.find(key);
        const float* v = value.get<float>();
        // A rule sent with another kind is left alone rather than guessed at.
        if (slot != data.dataActual.end() && v) slot->second = *v;
    }
    return true;
}

void DataRoom::onRoomPropertiesUpdate(const realtime::Properties& changed) {
    auto& data = client().state().get<core::customData>();
    if (ApplyChange(data, changed)) {
        auto& events = core::MatchEvents::of(client());
        for (const auto& [key, value] : changed)
            if (data.dataActual.count(key) && value.get<float>())
                events.roomSettingChanged.emit({key, *value.get<float>()});
    }
    // The settings editor answers "UpdateValues" and redraws from the copy.
    if (auto* editor = scene().findWithTag("customize")) editor->sendMessage("UpdateValues");
}

void DataRoom::start() {
    auto* session = session::GameSession::of(client());
    if (const auto* room = session ? session->network().room() : nullptr) loadFrom(room->properties);
}

void DataRoom::onEnable() {
    listen(true);
}
void DataRoom::onDisable() {
    listen(false);
}
void DataRoom::onDestroy() {
    listen(false);
}

void DataRoom::listen(bool on) {
    // The session is kept from the moment of listening: while the client tears down, it is no longer found.
    if (on && !session_) session_ = session::GameSession::of(client());
    if (!session_ || listening_ == on) return;
    if (on)
        session_->network().addListener(*this);
    else
        session_->network().removeListener(*this);
    listening_ = on;
}

void DataRoom::loadFrom(const realtime::Properties& room) {
    const int copied = Load(client().state().get<core::customData>(), room);
    if (copied < static_cast<int>(protocol::kRoomSettings.size()))
        client().log().warning("Room rule \"" +
                               std::string(protocol::kRoomSettings[static_cast<size_t>(copied)].key) +
                               "\" is missing or not a number; it and the rules after it keep their values");
}

}  // namespace jelly::lobby
