#include "bots/detective_scanner.h"

#include <algorithm>

#include "bots/bot_device_tunables.h"
#include "bots/bot_tunables.h"
#include "devices/hacking_names.h"

namespace jelly::bots {

namespace {
using N = devices::HackingNames;
using T = BotDeviceTunables;
}  // namespace

double DetectiveScanner::later(BotContext& c, double now) const {
    return now + c.random.range(static_cast<float>(T::scanAgainMin), static_cast<float>(T::scanAgainMax));
}

void DetectiveScanner::closeTablet(BotContext& c, double now, double again) {
    c.controls.press(std::string(N::closeButton));
    closing_ = true;
    nextAt_ = again > 0 ? now + again : later(c, now);
}

bool DetectiveScanner::tablet(const BotView& view, BotContext& c) {
    if (openedAt_ < 0) openedAt_ = view.time;
    // The tablet hides itself after a scan or a close: nothing more to press on it.
    if (closing_ || view.scanning || view.time - openedAt_ < BotTunables::readSeconds) return true;
    if (view.scannerOpen) {
        if (listAt_ < 0) listAt_ = view.time;
        if (pickedRow_ || view.time - listAt_ < BotTunables::readSeconds) return true;
        if (!view.scannerRows.empty()) {
            auto fresh =
                std::find_if(view.scannerRows.begin(), view.scannerRows.end(), [&](const std::string& r) {
                    return std::find(scanned_.begin(), scanned_.end(), r) == scanned_.end();
                });
            const std::string row = fresh != view.scannerRows.end() ? *fresh : view.scannerRows.front();
            if (c.controls.press(row)) {
                pickedRow_ = true;
                scanned_.push_back(row);
                return true;
            }
        }
        // Nobody came into the list (they walked on): the points are spent, the tablet goes.
        if (view.time - listAt_ >= T::scanListWait) closeTablet(c, view.time, 0);
        return true;
    }
    if (askedList_) {
        // The list did not open (a sabotage began): give up for now.
        if (view.time - openedAt_ >= T::scanListWait) closeTablet(c, view.time, 0);
        return true;
    }
    askedList_ = true;
    const bool points = view.tabletPoints && *view.tabletPoints > 0;
    if (!points || view.repairAt || !c.controls.press(std::string(N::openScannerButton)))
        closeTablet(c, view.time, points ? 0 : T::scanNoPoints);
    return true;
}

bool DetectiveScanner::step(const BotView& view, BotContext& c) {
    if (nextAt_ < 0)
        nextAt_ = view.time +
                  c.random.range(static_cast<float>(T::scanFirstMin), static_cast<float>(T::scanFirstMax));
    if (view.tabletPoints) return tablet(view, c);
    if (openedAt_ >= 0) {
        // The tablet went (the scan ended, it was closed, or a meeting cleared the screens).
        if (!closing_) nextAt_ = later(c, view.time);
        openedAt_ = listAt_ = -1;
        askedList_ = pickedRow_ = closing_ = false;
    }
    if (!view.alive || view.blockingScreen || view.repairAt || view.time < nextAt_) return false;
    const bool someoneClose = std::any_of(view.others.begin(), view.others.end(),
                                          [](const SeenAvatar& a) { return a.distance <= T::scanNear; });
    if (!someoneClose || !c.controls.canPress(std::string(N::hackButton))) return false;
    c.controls.tapButton(std::string(N::hackButton));
    // Should the tablet not open, try again in a moment.
    nextAt_ = view.time + 1.0;
    return false;
}

}  // namespace jelly::bots
