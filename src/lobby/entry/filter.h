#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class LocalSettings;
}

namespace jelly::lobby {

// The room list's filter panel: four toggles kept in the local settings, one deserter filter always on.
class Filter : public engine::Component {
  public:
    engine::ObjectId oneDesertersToggle = 0, twoDesertersToggle = 0, enableDetectiveToggle = 0,
                     penaltyToggle = 0;

    void start() override;
    // The panel shown again shows the settings as they are now (a hand-edited file, say).
    void onEnable() override { updateToggles(); }
    void setOneDeserterFilter(bool on);
    void setTwoDesertersFilter(bool on);
    void setDetectiveFilter(bool on);
    void setPenaltyFilter(bool on);
    // Each toggle shows whether its setting is 1.
    void updateToggles();

    // Stores a deserter filter; turning one off while the other is off turns the other on first.
    static void storeDeserter(engine::LocalSettings& settings, const char* key, const char* other, bool on);

  private:
    void show(engine::ObjectId toggle, const char* key);
};

}  // namespace jelly::lobby
