#pragma once

#include <string>
#include <vector>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "core/sabotage.h"
#include "core/subscription.h"
#include "devices/device_match_events.h"
#include "devices/hacking_names.h"
#include "devices/hacking_state.h"
#include "devices/repair_pointer.h"
#include "match_fixture.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/screen_controls.h"
#include "round/round_match_events.h"
#include "support/given_roles.h"
#include "support/run_until.h"

namespace jelly::devices::testing {

// A room in play with its roles drawn, and what each client was told about the round and its sabotages.
class SabotageMatch : public content::test::MatchFixture {
  protected:
    void play(const std::vector<int>& roles) {
        startMatch(static_cast<int>(roles.size()));
        jelly::test::giveRoles(net_, std::vector<std::int32_t>(roles.begin(), roles.end()));
        jelly::test::putInPlay(net_);
        net_.frames(5);
        ended_.assign(roles.size(), {});
        changes_.assign(roles.size(), {});
        for (size_t k = 0; k < roles.size(); ++k) {
            held_.push_back(core::MatchEventHub::of<round::RoundEnded>(client(k)).subscribe(
                [this, k](const round::RoundEnded& e) { ended_[k].push_back(e); }));
            held_.push_back(core::MatchEventHub::of<devices::SabotageChanged>(client(k)).subscribe(
                [this, k](const devices::SabotageChanged& e) { changes_[k].push_back(e); }));
        }
    }
    engine::Client& client(size_t i) { return net_.session(i).client(); }
    static RepairPointer* pointer(engine::Client& c) {
        auto id = c.state().get<HackingState>().repairPointer;
        auto* o = id ? c.scene().findById(id) : nullptr;
        return o ? o->getComponent<RepairPointer>() : nullptr;
    }
    static bool sirenOn(engine::Client& c) {
        auto* siren = c.scene().findWithTag(std::string(HackingNames::siren));
        auto* clips = siren ? siren->getComponent<engine::ClipPlayer>() : nullptr;
        auto* image = siren ? siren->getComponent<engine::Image>() : nullptr;
        return clips && image && clips->isPlaying() && image->enabled();
    }
    // The sabotage every client shows, by its log name, or "" (and the same on all, or "mixed"); the siren
    // sounds for a sabotage with an alarm only.
    std::string shownEverywhere() {
        std::string seen = "?";
        for (size_t i = 0; i < net_.sessions().size(); ++i) {
            const auto& s = core::GameData::statics(client(i));
            const core::Sabotage* on = nullptr;
            for (const auto& row : core::kSabotages)
                if (row.on(s)) on = &row;
            const std::string here = on ? std::string(on->logName) : "";
            const bool shown = pointer(client(i)) && pointer(client(i))->shown();
            if (shown != (on != nullptr) || sirenOn(client(i)) != (on && on->hasAlarm()))
                return "inconsistent";
            if (seen != "?" && seen != here) return "mixed";
            seen = here;
        }
        return seen;
    }
    // Opens the hack tablet through the hack control, as the player's press would.
    bool openTablet(size_t i) {
        auto& c = client(i);
        auto* control = c.scene().findById(core::GameData::statics(c).hackControl);
        if (!control) return false;
        control->setActive(true);
        c.input().pressButton(std::string(HackingNames::hackButton));
        net_.frames(1);
        c.input().releaseButton(std::string(HackingNames::hackButton));
        net_.frames(1);
        return c.scene().find(std::string(HackingNames::hackRoot)) != nullptr;
    }
    std::vector<std::vector<round::RoundEnded>> ended_;
    std::vector<std::vector<devices::SabotageChanged>> changes_;
    std::vector<core::Subscription> held_;
};

}  // namespace jelly::devices::testing
