#pragma once

namespace jelly::meetings {

// What meetings are tuned by: name, value and meaning in one place (seconds unless said otherwise).
struct MeetingTunables {
    // The alert's animation, from its start to the gathering.
    static constexpr double alertLength = 1.5;
    // The gathering's waits: before the teleport clip, the clip, the flight, after seating, after the screen.
    static constexpr double gatherStart = 0.45;
    static constexpr double gatherClip = 0.3;
    static constexpr double gatherFlight = 1.5;
    static constexpr double gatherSeated = 0.4;
    static constexpr double gatherScreen = 1.0;
    // The camera's size over the meeting table, and the teleport effect's scale.
    static constexpr float meetingCamSize = 10.0f;
    static constexpr float tpEffectScale = 1.5f;
    // The emergency panel's card animation before the call goes out.
    static constexpr double callDelay = 0.25;
    // The reveal shows one vote every this many seconds.
    static constexpr double revealStep = 0.5;
    // The ejection's camera move: its length in steps of `camStep` every `camTick` seconds.
    static constexpr float camMoveLength = 4.5f;
    static constexpr float camStep = 0.1f;
    static constexpr double camTick = 0.01;
    static constexpr float camGoalZ = -50.0f;
    static constexpr double afterCamMove = 0.5;
    static constexpr double sadShown = 0.75;
    static constexpr double afterKill = 2.0;
    // How long each typed message takes, and the pause after it.
    static constexpr double impostorLine = 3.25;
    static constexpr double penaltyLine = 4.0;
    static constexpr double countLine = 3.0;
    static constexpr double voidLine = 2.0;
    static constexpr double afterVoidLine = 3.0;
    static constexpr double afterLine = 2.0;
    static constexpr double textPoll = 0.2;
    // A typed message stays this long after its last letter.
    static constexpr double typedTail = 1.5;
    // An ejected avatar is counted dead this long after its poof.
    static constexpr double ejectDeath = 3.0;
    // The confirmation's closing clip.
    static constexpr double confirmationClose = 0.25;
    // Bodies come back at this scale when the meeting ends; the camera returns to this size at once.
    static constexpr float bodyScale = 1.2f;
    static constexpr float restoredCamSize = 7.25f;
    // The penalty draw: the chance is one in `drawSides`; after `drawPasses` passes the first qualifying
    // candidate is taken, so the draw always ends.
    static constexpr int drawSides = 3;
    static constexpr int drawPasses = 8;
    // Beeps: the last seconds of the vote that beep, and below which the beep is the urgent one.
    static constexpr int beepFrom = 9;
    static constexpr int urgentBelow = 4;
};

}  // namespace jelly::meetings
