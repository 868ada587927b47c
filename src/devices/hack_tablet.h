#pragma once

#include <string>
#include <vector>

#include "core/sabotage_kind.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// The hack tablet: the deserter's two sabotage buttons, or the detective's scanner button, with the purse
// shown above them. Its buttons stop working once a sabotage is on.
class HackTablet : public engine::Component {
  public:
    void start() override;
    void update() override;

    // Starts a sabotage for its price, when the purse can pay it.
    void buySabotage(core::SabotageKind kind);
    // Opens the scanner list (the tablet's second view) for the points.
    void openScanner();
    // Hides the tablet; its hide clip removes it.
    void closeTablet();

    // Scene values: the purse text, the buttons a sabotage disables, the scanner view and the root removed.
    engine::ObjectId totalPointsText = 0;
    std::vector<engine::ObjectId> sabotageButtons;
    // The scanner list; a tablet without one does nothing on the scanner button.
    engine::ObjectId scannerView = 0;
    std::string animView = "View_Scanner";
    engine::ObjectId tabletRoot = 0;

    // The purse text for a count of points.
    static std::string pointsText(int points);

  private:
    void refreshPoints();
    void hide(const char* clip);
};

}  // namespace jelly::devices
