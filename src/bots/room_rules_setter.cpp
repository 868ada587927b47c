/*
 * Brings the room's settings to the wanted values with at most one action per call, paced by the
 * view's time. A step opens the window if it is closed, then waits for the last pressed setting to
 * change, then acts on the first setting that still differs. When none differs it closes the
 * window and sets done_, after which calls return true at once.
 */
#include "bots/room_rules_setter.h"

#include <charconv>
#include <cmath>
#include <string>

#include "bots/bot_tunables.h"
#include "lobby/room_info_names.h"
#include "protocol/room_keys.h"

namespace jelly::bots {

namespace {

using N = lobby::RoomInfoNames;
constexpr std::string_view kRoomInfoControl = "RoomInfoSettingsButton";

// The number a setting's text shows ("1.25x", "20s", "2"); nothing when it shows none.
bool readNumber(const std::string& shown, float& out) {
    // Parsing stops at the first character that is no part of a number, so "1.25x" reads as 1.25.
    const auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), out);
    return ec == std::errc() && end != shown.data();
}

}  // namespace

bool RoomRulesSetter::step(const BotView& view, BotContext& c) {
    if (done_) return true;
    if (view.time < nextAt_) return false;
    nextAt_ = view.time + BotTunables::pressInterval;
    if (!view.roomInfoOpen) {
        if (c.controls.press(std::string(kRoomInfoControl)))
            nextAt_ = view.time + BotTunables::settingsReadSeconds;
        return false;
    }
    if (!pendingKey_.empty()) {
        const auto shown = view.roomSettingsShown.find(pendingKey_);
        // A setting that has left the screen counts as redrawn, so the wait cannot hang on it.
        const bool redrawn = shown == view.roomSettingsShown.end() || shown->second != pendingShown_;
        if (!redrawn && view.time - pendingSince_ < BotTunables::settingEchoSeconds) return false;
        pendingKey_.clear();
    }
    auto pressed = [&](const std::string& key, const std::string& was) {
        pendingKey_ = key;
        pendingShown_ = was;
        pendingSince_ = view.time;
        return false;
    };
    for (const auto& [key, wanted] : c.roomSettings) {
        const auto shown = view.roomSettingsShown.find(key);
        const auto* rule = protocol::findRoomSetting(key);
        // Settings not shown or without a rule are passed over, so they cannot keep the window
        // open.
        if (shown == view.roomSettingsShown.end() || !rule) continue;
        if (rule->display == protocol::SettingDisplay::Toggle) {
            const bool on = wanted == 1.0f;
            if ((shown->second == "1") == on) continue;
            c.controls.setToggle(std::string(N::valuePrefix) + key, on);
            return pressed(key, shown->second);
        }
        float now = 0;
        // The tolerance absorbs float rounding. With 1.25 shown and 1.5 wanted, plus is pressed.
        if (!readNumber(shown->second, now) || std::fabs(now - wanted) < 1e-3f) continue;
        const std::string control(now < wanted ? N::plusPrefix : N::minusPrefix);
        c.controls.press(control + key);
        return pressed(key, shown->second);
    }
    c.controls.press(std::string(N::closeButton));
    done_ = true;
    return true;
}

}  // namespace jelly::bots
