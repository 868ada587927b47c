#pragma once

namespace jelly::tasks {

// Scene values of the tasks, the stations and their mini-games: name, value and meaning in one place.
struct TaskTunables {
    // Drawing a task: a die of this many faces is thrown per list entry; the entry is taken on this face.
    static constexpr int drawFaces = 6;
    static constexpr int drawHit = 2;
    // The separators are recounted this long after the bar is shown or a player leaves (seconds).
    static constexpr double separatorDelay = 1.0;
    // The bar grows by this much per step and waits this long between steps (seconds).
    static constexpr float fillStep = 0.01f;
    static constexpr double fillStepWait = 0.035;
    // The host declares the innocents' win at this fill (a float, compared as the bar holds it).
    static constexpr float winFill = 0.95f;
    // The corner task list reads the player's tasks again this often (seconds).
    static constexpr double taskListRefresh = 0.25;
    // Completion tablet: shown this long after confirming, then its hide clip runs this long (seconds).
    static constexpr double tabletShowWait = 0.75;
    static constexpr double tabletHideWait = 0.6;
    // Every mini-game ends in the completion tablet, whose showing and hiding come before the step is
    // reported, so one player's steps are never closer together than this (seconds), whatever the mini-game.
    static constexpr double quickestStep = tabletShowWait + tabletHideWait;
    // How much earlier than that the referee still takes a step, for reports that network delay bunched
    // together (seconds).
    static constexpr double stepLagAllowance = 1.0;
    // Depth at which the tablet is created over its mini-game.
    static constexpr float tabletZ = 1.0f;
    // A wrong-answer marker removes itself after this long (seconds).
    static constexpr double wrongLife = 1.0;
    // Decorative bars inside mini-game screens: growth per frame.
    static constexpr float fillBarPerFrame = 0.0043f;
    static constexpr float progressBarPerFrame = 0.0153f;
    // Cables: turning speed (fractions of a turn per second), wait between turning steps, start draw range.
    static constexpr float cableTurnSpeed = 20.0f;
    static constexpr double cableTurnWait = 0.02;
    static constexpr float cableStartMin = 1.0f;
    static constexpr float cableStartMax = 4.99f;
    static constexpr int cableCount = 4;
    // Initialiser: seconds the station counts once switched on; a copy opened after the end completes this
    // long after opening, one open at the end this long after it (seconds).
    static constexpr int initialiserTaskId = 3;
    static constexpr int initialiserTotalTime = 10;
    static constexpr double initialiserLateOpenWait = 0.25;
    static constexpr double initialiserEndWait = 1.0;
    // Code panels: the numbers' targets (1 to 4) and what a number button shows (1 to 5, then 1 again).
    static constexpr int numberTargetMax = 4;
    static constexpr int numberShownMax = 5;
    // The word panel's entry takes a letter only while it holds at most this many.
    static constexpr int passEntryMax = 9;
    // Clock panel: the targets' minutes range and the set value's bounds; a wrong time closes the panel
    // this long after the answer (seconds).
    static constexpr int clockTargetMin = 4;
    static constexpr int clockTargetMax = 11;
    static constexpr int clockMinutesMax = 59;
    static constexpr double clockWrongCloseWait = 0.15;
};

}  // namespace jelly::tasks
