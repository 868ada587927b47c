#pragma once

#include "platform/engine/component.h"
#include "platform/realtime/realtime_listener.h"
#include "platform/realtime/value.h"

namespace jelly::core {
struct RoomRuleValues;
}
namespace jelly::session {
class GameSession;
}

namespace jelly::lobby {

// Keeps the client's copy of the room rules current: a full load when the match scene starts, then the
// editor's changes as they arrive.
class RoomRulesSync : public engine::Component, private realtime::RealtimeListener {
  public:
    // Loads from the room the client is in and starts listening to the room's changes.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Copies the thirteen rules from the room in table order, stopping at the first that is not a float
    // (the rules behind it keep their values); returns how many were copied.
    static int loadRules(core::RoomRuleValues& data, const realtime::Properties& room);
    // Applies a property change: only a change carrying "customroom" reaches the copy, and only its keys
    // that are rules and hold floats; returns whether the marker was present.
    static bool applyRuleChange(core::RoomRuleValues& data, const realtime::Properties& changed);

    // The room's properties changed: apply them, then refresh an open settings editor.
    void onRoomPropertiesUpdate(const realtime::Properties& changed);
    // Loads the copy from the room's current properties.
    void loadFrom(const realtime::Properties& room);

  private:
    void onRoomPropertiesChanged(const realtime::Properties& changed) override {
        onRoomPropertiesUpdate(changed);
    }
    void listen(bool on);
    bool listening_ = false;
    session::GameSession* session_ = nullptr;
};

}  // namespace jelly::lobby
