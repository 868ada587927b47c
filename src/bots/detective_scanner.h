#pragma once

#include <string>
#include <vector>

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// The detective's scanner: now and then, with somebody close and no sabotage on, it opens the tablet, and
// with points on it opens the scanner list and scans a listed player, one it has not scanned yet when it
// can; it stands at the tablet until the scan is over. With no points, or nobody listed, it closes the
// tablet and tries again later.
class DetectiveScanner {
  public:
    // True while the tablet is open and this works it (the detective does nothing else meanwhile).
    bool step(const BotView& view, BotContext& context);

  private:
    // Presses one control of the tablet after the screen has been read.
    bool tablet(const BotView& view, BotContext& context);
    void closeTablet(BotContext& context, double now, double again);
    double later(BotContext& context, double now) const;

    double nextAt_ = -1;
    double openedAt_ = -1;
    double listAt_ = -1;
    bool askedList_ = false;
    bool pickedRow_ = false;
    bool closing_ = false;
    std::vector<std::string> scanned_;
};

}  // namespace jelly::bots
