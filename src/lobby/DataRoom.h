#pragma once

#include "platform/engine/component.h"
#include "platform/realtime/value.h"

namespace jelly::core {
struct customData;
}

namespace jelly::lobby {

// Keeps the client's copy of the room rules current: a full load when the match scene starts, then the
// editor's changes as they arrive.
class DataRoom : public engine::Component {
public:
    // Copies the thirteen rules from the room in table order, stopping at the first that is not a float
    // (the rules behind it keep their values); returns how many were copied.
    static int Load(core::customData& data, const realtime::Properties& room);
    // Applies a property change: only a change carrying "customroom" reaches the copy, and only its keys
    // that are rules and hold floats; returns whether the marker was present.
    static bool ApplyChange(core::customData& data, const realtime::Properties& changed);

    // The room's properties changed: apply them, then refresh an open settings editor.
    void onRoomPropertiesUpdate(const realtime::Properties& changed);
    // Loads the copy from the room's current properties.
    void loadFrom(const realtime::Properties& room);
};

}  // namespace jelly::lobby
