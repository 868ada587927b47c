#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// The scanner list on the detective's tablet: one row per player near the detective, each startSequence a
// scan of that player.
class ScannerList : public engine::Component {
  public:
    // A row for the avatar of that id (its player's face in their colour and nickname), unless one is there.
    void addRow(std::int32_t viewID);
    // Removes the avatar's row, if there is one.
    void removeRow(std::int32_t viewID);
    // Shows the scan display and starts scanning that avatar's player; the list hides.
    void scanPlayer(std::int32_t viewID);
    // The row of an avatar, or nullptr.
    engine::GameObject* row(std::int32_t viewID) const;

    // Scene values: the list's scroll area and the parent of its rows, the scan display and the row
    // template (the match's ScannerScreenIds row template when it names one).
    engine::ObjectId scrollArea = 0;
    engine::ObjectId content = 0;
    engine::ObjectId scanning = 0;
    std::string rowTemplate;
};

}  // namespace jelly::devices
