#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::engine {
class Scene;
}

namespace jelly::bots {

// How a bot takes part in meetings: it remembers who it saw shooting and who stood at a body, reports the
// bodies it finds naming such a player, now and then calls an emergency meeting, and votes. It reads only
// its own screen and acts through the action button and the meeting's named controls.
class MeetingBehaviour {
  public:
    // One look; true when the meeting's business holds the bot this step (the other behaviours wait).
    bool step(const BotView& view, BotContext& c, engine::Scene& scene);

  private:
    void observe(const BotView& view);
    // Reads the scanner's verdicts from the notices on the screen; a deserter named there makes a living
    // innocent mean to call a meeting soon.
    void readVerdicts(const BotView& view, BotContext& c, engine::Scene& scene);
    bool onSuspects(const BotView& view, BotContext& c, engine::Scene& scene);
    bool onPanel(const BotView& view, BotContext& c, engine::Scene& scene);
    bool goReport(const BotView& view, BotContext& c);
    bool goCall(const BotView& view, BotContext& c, engine::Scene& scene);
    void vote(const BotView& view, BotContext& c, engine::Scene& scene);
    std::optional<engine::ObjectId> suspect() const;
    // The seat (1 to 10) this bot votes for, 0 to skip, read from the voting screen as it opens.
    int chooseSeat(const BotView& view, BotContext& c, engine::Scene& scene,
                   engine::GameObject& screen) const;
    // A new round: what was seen in the last one no longer counts.
    void forgetRound();

    // Avatars seen shooting or standing over a player as it died, and the avatar seen nearest each body when
    // it was first seen.
    std::set<engine::ObjectId> shooters_;
    std::set<engine::ObjectId> bulletsSeen_;
    std::set<engine::ObjectId> deathsSeen_;
    std::map<engine::ObjectId, engine::ObjectId> nearBody_;
    std::set<engine::ObjectId> bodiesTried_;
    // Names the scanner declared this round, and the notices already read.
    std::set<std::string> declaredDeserters_;
    std::set<std::string> declaredInnocents_;
    std::set<engine::ObjectId> noticesRead_;
    // The planned call is for a declared deserter: a meeting held meanwhile answers it.
    bool callForVerdict_ = false;
    engine::ObjectId body_ = 0;
    // The body this bot last tried to report, so the suspects screen names who stood at it.
    engine::ObjectId reportedBody_ = 0;
    double headingSince_ = 0;
    double screenSince_ = -1;
    // The emergency call: when this bot means to make one, and whether it has this round.
    std::optional<double> callAt_;
    bool callMeant_ = false;
    bool called_ = false;
    // The vote of the open voting screen: its object, the choice (seat number, 0 skip) and when.
    engine::ObjectId votingScreen_ = 0;
    int choice_ = 0;
    double voteAt_ = -1;
    bool seatPressed_ = false;
    bool voted_ = false;
};

}  // namespace jelly::bots
