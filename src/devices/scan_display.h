#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace jelly::devices {

// The scan display on the detective's tablet: a 35-second scan of one player that a sabotage interrupts,
// then the verdict the referee gives (it announces it to everybody) on the tablet, and the detective's own
// notice.
class ScanDisplay : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

    // Starts a scan of the avatar's player (the list's rows start theirs directly).
    void startScan(std::int32_t viewID);
    // The scan routine: the countdown, then the verdict, or the error and the tablet hiding.
    engine::Routine runScan(std::int32_t viewID);

    // Seconds left of the running scan.
    int time = 0;
    // Scene values: the tablet whose hide clip ends the scan, and the sounds of the display's sound source.
    engine::ObjectId animation = 0;
    std::string scanning;
    std::string scanned;

    // The error of a scan stopped by a sabotage (the electricity's or the teleport system's), in a language
    // (0 English, 1 Spanish; empty in any other).
    static std::string errorText(bool electricity, int language);
    // The countdown line, the same in every language.
    static std::string countdownText(const std::string& nickname, int secondsLeft);
    // The verdict on the tablet, and the detective's own notice, in a language.
    static std::string verdictText(const std::string& nickname, bool impostor, int language);
    static std::string noticeText(const std::string& nickname, bool impostor, int language);

  private:
    void show(const std::string& text);
    void hideTablet();
    // Asks the referee for the verdict on the player; it answers this client alone (ScanVerdictHeard).
    void askVerdict(std::int32_t actor);
    void heard(std::int32_t actor, bool impostor);

    std::optional<std::int32_t> asked_;
    std::optional<bool> verdict_;
    std::vector<core::Subscription> routes_;
};

}  // namespace jelly::devices
