#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/value.h"

namespace jelly::meetings {

class Meeting;

// The voting screen "TPS": its seats, the votes every client collects, the host's closing of the vote, and
// the reveal, verdict, ejection, penalty and end of meeting that follow. Its calls travel on the networked
// object with the fixed id 2.
class VotingScreen : public engine::Component {
  public:
    void start() override;
    void onDestroy() override;

    // The client's open voting screen, or nullptr.
    static VotingScreen* current(engine::Scene& scene);

    void disableSeats();
    // Casts this client's vote (-1: skip) to everybody.
    void addVote(std::int32_t voter, std::int32_t voted);
    // A vote as every client receives it; `voterActor` is the player the service says sent it.
    void publishMyVote(std::int32_t voter, std::int32_t voted, std::int32_t voterActor);
    // The host closes the vote with the votes it holds.
    void closeVoting();
    // The host's calls as every client receives them.
    void callRevealVotes(const realtime::IntMap& tv);
    void callNoVotes();
    void callCamToPlayer(std::int32_t viewId, std::int32_t actor, std::int32_t view, std::int32_t totalVotes,
                         bool firstExecute);
    // The host's draw of the voter who pays for an innocent's ejection, once per voting screen.
    void chooseRandom(std::int32_t voted);
    // This client became host during the meeting: it takes over every host step still owed.
    void hostTookOver();
    // Returns every client to the map.
    void returnToMap();

    std::map<std::int32_t, std::int32_t> totalVotes;
    std::int32_t suspectID = -1;
    std::int32_t callerID = -1;
    bool votingEnded = false;
    bool textEnded = false;
    bool random = true;
    std::string voteToken, skipToken;
    // The on-screen controls, hidden for the meeting and shown again at its end.
    engine::ObjectId controlsId = 0;

  private:
    Meeting* meeting() const;
    engine::GameObject* seat(int spawnId) const;
    std::optional<int> seatOf(std::int32_t avatarId) const;
    void showOnSeat(int spawnId, std::string_view part, bool shown);
    void openSeats();
    void token(engine::GameObject& parent, std::int32_t voterAvatar, bool skip);
    engine::Routine revealVotes(realtime::IntMap tv);
    void verdict();
    engine::Routine camToPlayer(std::int32_t viewId, std::int32_t actor, std::int32_t view,
                                std::int32_t totalVotes, bool firstExecute);
    engine::Routine voidVote();
    // Starts a typed message in the timer's panel; textEnded tells when it is done.
    void typed(double seconds, std::string text);
    void ejectAvatar(std::int32_t viewId);
    // Runs on the scene's game data, past the voting screen's end, so it holds nothing of the screen.
    static engine::Routine ejectDeath(engine::Client& client, std::int32_t viewId);
    void endOfMeeting();
    void roundEndCheck();

    // The players behind the avatars that voted or sat here, so a vote keeps its voter once the voter left.
    std::map<std::int32_t, std::int32_t> actorOfView_;
    realtime::IntMap revealed_;
    // What this screen has seen of the host's steps, so each runs once and a new host knows what is owed.
    bool closeSent_ = false;
    bool revealStarted_ = false;
    bool revealDone_ = false;
    bool verdictDone_ = false;
    bool ejectionStarted_ = false;
    bool penaltyOwed_ = false;
    bool penaltyDone_ = false;
    bool ended_ = false;
    std::int32_t penaltyVoted_ = 0;
    bool killDisplayShown_ = false;
};

}  // namespace jelly::meetings
