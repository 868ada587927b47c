#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/realtime/value.h"

namespace jelly::realtime {
class RealtimeClient;
}

namespace jelly::lobby {

// The settings panel of the room info window: shows the thirteen room settings and lets the host step,
// toggle and write them into the room, its own copy and its local settings.
class RoomSettingsEditor : public engine::Component {
  public:
    // values[i] shows the setting valueKeys[i]: a text, or a toggle for the two on/off settings.
    std::vector<engine::ObjectId> values;
    std::vector<std::string> valueKeys;
    // The editing controls: plus and minus buttons and the two toggles.
    std::vector<engine::ObjectId> buttons;
    // Hides the controls from players who are not the host.
    bool hideControlsFromGuests = true;
    // The window, removed by close().
    engine::ObjectId parent = 0;

    void start() override;

    // Plus and minus of a numeric setting (host only): one step, wrapping round at the ends.
    void stepUp(const std::string& key);
    void stepDown(const std::string& key);
    // The two toggles (host only).
    void setDetectiveEnabled(bool on);
    void setPenaltyEnabled(bool on);
    void setToggleSetting(bool on, const std::string& key);
    // Shows the client's copy of the settings.
    void updateValues();
    void close();

    // One step up or down within [min, max], wrapping round to the other end, rounded to two decimals.
    static float stepped(float value, const std::array<float, 3>& range, bool up);
    // A setting as the panel shows it: the number without trailing zeros, then "x" or "s" by the key.
    static std::string shown(const std::string& key, float value);

  private:
    // Closes the window once the start sequence runs: the rules are the room's until the round starts.
    engine::Routine closeAtStart();
    realtime::RealtimeClient* hostNetwork() const;
    // Writes the value everywhere it goes: the copy, the room (with the editor's marker), the local
    // settings, then the lobby's mirror of the setting when it has one.
    void write(const std::string& key, float value);
    void updateMirror(const std::string& key, realtime::Properties change);
};

}  // namespace jelly::lobby
