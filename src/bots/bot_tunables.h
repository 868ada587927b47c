#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace jelly::bots {

// What bots and `jelly sim` are tuned by: name, value and meaning in one place.
struct BotTunables {
    // Seconds between two looks of a bot at its screen (its decisions follow each look).
    static constexpr double lookSeconds = 1.0 / 30.0;
    // Side of one square of the walking grid, in world units.
    static constexpr float gridCell = 0.5f;
    // A square is walkable only when its centre keeps this far from every wall (the avatar's half width).
    static constexpr float wallClearance = 0.45f;
    // How far (in squares) a start or goal on a blocked square looks for the nearest walkable one.
    static constexpr int snapRadius = 6;
    // A waypoint counts as reached within this distance (world units).
    static constexpr float waypointReach = 0.3f;
    // A new goal closer than this to the current one keeps the current route (a chased avatar moves a
    // little).
    static constexpr float replanDistance = 1.0f;
    // A station counts as reached within this distance; its trigger area is larger.
    static constexpr float stationReach = 0.6f;
    // No progress of at least this distance over `stuckSeconds` means the walker is stuck and plans again.
    static constexpr float stuckDistance = 0.1f;
    static constexpr double stuckSeconds = 1.0;
    // Seconds between two attempts to join the room by its code while the room is closed or unknown.
    static constexpr double joinRetrySeconds = 1.0;
    // Seconds with no bot in the room on the board after which its creator takes it for gone and makes a new
    // one (longer than a lost connection takes to come back in while the others are still there).
    static constexpr double roomGoneSeconds = 5.0;
    // Seconds the host waits with every avatar in the room before it starts, so that all are registered.
    static constexpr double startSettleSeconds = 2.0;
    // Seconds a bot waits after a screen opens before it operates it, as a person would read it first.
    static constexpr double readSeconds = 0.25;
    // Seconds the host reads the room info window before it changes a setting.
    static constexpr double settingsReadSeconds = 1.0;
    // Seconds the host waits for a pressed room setting to be redrawn before it presses again.
    static constexpr double settingEchoSeconds = 2.0;
    // Times a bot that picks the room from the list asks the list again (a second apart) before it types
    // the code instead.
    static constexpr int listRefreshes = 5;
    // Seconds between two presses of a mini-game's controls.
    static constexpr double pressInterval = 0.2;
    // A mini-game still open after this long is closed and its station tried later.
    static constexpr double giveUpSeconds = 25.0;
    // The initialiser: with at most this many seconds left the bot waits at the screen; otherwise it goes
    // away and comes back this long after the time it read should be over.
    static constexpr int initialiserSitOut = 3;
    static constexpr double initialiserReturnMargin = 0.5;
    // A deserter keeps this close to the player it follows, and fires at a lone one within `fireDistance`.
    static constexpr float followDistance = 1.5f;
    static constexpr float fireDistance = 3.5f;
    // The share of targets a deserter fires at even with up to `boldCrowd` players in sight (the target
    // included), as an impatient person would, and so now and then leaves a witness.
    static constexpr float boldShotChance = 0.5f;
    static constexpr size_t boldCrowd = 3;
    // Seconds the stick points at the lone target before the deserter fires, so the aim has reached the room.
    static constexpr double aimSettleSeconds = 0.25;
    // Seconds beyond the bullet's flight that the aim leads a walking target (the shot's release and the
    // other avatar's replication delay).
    static constexpr double leadSeconds = 0.2;
    // The smallest stick deflection used to aim: past the kill's dead zone on at least one axis.
    static constexpr float minAimAxes = 0.2f;
    // Seconds a deserter waits after a kill before it looks for the next target.
    static constexpr double afterKillPause = 2.0;
    // Game seconds per wall second against a server: a bot's client sends about 20 messages a game second,
    // which stays below the server's default allowance of 120 a wall second per client.
    static constexpr double serverGameSpeed = 4.0;
    // A deserter's first sabotage comes this many seconds into play (drawn between the two), the next ones
    // this long after the last; with no points to spend it looks again after `sabotageNoPoints`.
    static constexpr double sabotageFirstMin = 20.0;
    static constexpr double sabotageFirstMax = 60.0;
    static constexpr double sabotageAgainMin = 45.0;
    static constexpr double sabotageAgainMax = 90.0;
    static constexpr double sabotageNoPoints = 60.0;
    // The share of sabotages with two points that break the teleport system rather than cut the lights.
    static constexpr float teleportShare = 0.5f;
    // An innocent standing at a repair spot that does not open walks off after this many tries and comes
    // back (the spot opens only to a player who comes into it while its system is broken).
    static constexpr int repairTries = 2;
    // The share of bots that open the customisation window in a waiting room, and how long after arriving.
    static constexpr float customizeChance = 0.3f;
    static constexpr double customizeAfterSeconds = 1.0;
    // Game seconds `jelly sim` gives a bot to leave through its menus before it disconnects instead.
    static constexpr double leaveGiveUpSeconds = 10.0;
    // Meetings: a bullet this close to an avatar was fired by it; the avatar nearest a body within
    // `bodyWitnessReach` when the body is first seen stood at it.
    static constexpr float shooterReach = 1.5f;
    static constexpr float bodyWitnessReach = 3.0f;
    // The avatar nearest a player's death puff within this distance (a shot's range) killed it.
    static constexpr float killWitnessReach = 4.0f;
    // A body or the emergency point is used from this close; a body not reached within
    // `reportGiveUpSeconds` is tried from where the bot stands. The emergency point's area is 4 wide and the
    // table around it keeps a walker nearly 2 away, so any spot within 1.9 of its centre stands inside it.
    static constexpr float reportReach = 0.9f;
    static constexpr float callReach = 1.9f;
    static constexpr double reportGiveUpSeconds = 12.0;
    // The chance that a bot means to call an emergency meeting in a round, and when (seconds into its
    // play); a call not made within `callGiveUpSeconds` of its time is given up.
    static constexpr float callChance = 0.25f;
    static constexpr float callAfterMin = 30.0f;
    static constexpr float callAfterMax = 120.0f;
    static constexpr double callGiveUpSeconds = 30.0;
    // Seconds after the scanner names a deserter within which a bot that read it means to call a meeting.
    static constexpr float verdictCallMin = 2.0f;
    static constexpr float verdictCallMax = 8.0f;
    // A bot at the open panel waits for the call cooldown it shows when at most this many seconds are left.
    static constexpr int callWaitSeconds = 30;
    // An innocent with no shooter in mind follows the suspect the reporter named with `followChance`, and
    // otherwise votes for a random player with `randomVoteChance`, else skips; a deserter votes for an
    // innocent with `deserterVoteChance`, else skips.
    static constexpr float followChance = 0.6f;
    static constexpr float randomVoteChance = 0.1f;
    static constexpr float deserterVoteChance = 0.6f;
    // A bot votes within this many seconds of the voting phase's start.
    static constexpr double voteWithinSeconds = 6.0;
    // Vision distance assumed when the client's own vision value is not there yet.
    static constexpr float defaultVision = 14.0f;
};

// Names of the waiting room's start control, first match wins: the control the host bot presses.
constexpr std::array<std::string_view, 2> kStartControls = {"StartGameButton", "StartButton"};
// The stations groups' tags that are not tasks a player draws.
constexpr std::array<std::string_view, 3> kNonTaskStationTags = {"Untagged", "Fusibles", "tptask"};

}  // namespace jelly::bots
