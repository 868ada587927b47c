#include "app/referee_report.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "avatar/pace_check.h"
#include "core/event_router.h"
#include "harness/referee_desk.h"
#include "tasks/task_progress_bar.h"

namespace jelly::app {

namespace {
// The senders named in one status line.
constexpr std::size_t kWorstShown = 3;
}  // namespace

std::string refereeReport(const harness::RefereeDesk& referees) {
    core::MatchEventCounters sum;
    tasks::StepReferee::Refusals steps;
    std::uint64_t putBacks = 0;
    std::vector<std::tuple<std::uint64_t, std::string, std::int32_t>> senders;
    referees.forEach([&](const std::string& room, session::GameSession& referee) {
        const auto& router = core::EventRouter::of(referee.client());
        const auto& c = router.counters();
        sum.refused += c.refused;
        sum.refusedNotHost += c.refusedNotHost;
        sum.refusedNotOwner += c.refusedNotOwner;
        sum.refusedWrongRole += c.refusedWrongRole;
        sum.refusedNotAlive += c.refusedNotAlive;
        sum.refusedTooSoon += c.refusedTooSoon;
        sum.expelled += c.expelled;
        for (const auto& [actor, count] : router.refusalsBySender()) senders.emplace_back(count, room, actor);
        // The steps refused in the round each referee plays now, and the avatars put back so far.
        if (const auto* bar = tasks::TaskProgressBar::of(referee.client().scene())) {
            const auto& r = bar->stepReferee().refusals();
            steps.notInnocent += r.notInnocent;
            steps.notToDo += r.notToDo;
            steps.tooFast += r.tooFast;
        }
        if (const auto* pace = referee.client().state().find<avatar::PaceCounters>())
            putBacks += pace->putBacks;
    });
    std::string line = " judged: refused=" + std::to_string(sum.refused) +
                       " notreferee=" + std::to_string(sum.refusedNotHost) +
                       " notowner=" + std::to_string(sum.refusedNotOwner) +
                       " wrongrole=" + std::to_string(sum.refusedWrongRole) +
                       " notalive=" + std::to_string(sum.refusedNotAlive) +
                       " toosoon=" + std::to_string(sum.refusedTooSoon) +
                       " expelled=" + std::to_string(sum.expelled) +
                       " steps_notinnocent=" + std::to_string(steps.notInnocent) +
                       " steps_nottodo=" + std::to_string(steps.notToDo) +
                       " steps_toosoon=" + std::to_string(steps.tooFast) +
                       " putbacks=" + std::to_string(putBacks) + " worst=";
    std::stable_sort(senders.begin(), senders.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    if (senders.empty()) line += "-";
    for (std::size_t i = 0; i < senders.size() && i < kWorstShown; ++i)
        line += (i ? "," : "") + std::get<1>(senders[i]) + "/" + std::to_string(std::get<2>(senders[i])) +
                ":" + std::to_string(std::get<0>(senders[i]));
    return line;
}

}  // namespace jelly::app
