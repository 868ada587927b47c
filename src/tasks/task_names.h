#pragma once

#include <string_view>

namespace jelly::tasks {

// Names of objects, controls, templates and clips that the task code, the screens and the bots share.
struct TaskNames {
    // Station group children and markers.
    static constexpr std::string_view active = "Active";
    static constexpr std::string_view inactive = "Inactive";
    static constexpr std::string_view in = "IN";
    static constexpr std::string_view out = "OUT";
    // The opened mini-game copy and the completion tablet.
    static constexpr std::string_view openTask = "task";
    static constexpr std::string_view tabletTemplate = "TaskTablet";
    static constexpr std::string_view tabletTag = "Tablet";
    // Screen controls, pressed by name.
    static constexpr std::string_view closeControl = "TaskClose";
    static constexpr std::string_view tabletConfirm = "TabletConfirm";
    static constexpr std::string_view confirmationClose = "TabletClose";
    static constexpr std::string_view cablePrefix = "Cable";       // "Cable1" .. "Cable4"
    static constexpr std::string_view microbePrefix = "Microbio";  // "Microbio1" .. "Microbio6"
    // The initialiser's and the code panels' controls and the texts they show.
    static constexpr std::string_view initialiserPower = "InitPower";
    static constexpr std::string_view initialiserDisplay = "InitDisplay";
    static constexpr std::string_view initialiserSeconds = "InitSeconds";
    static constexpr std::string_view numberPrefix = "Number";        // "Number1" .. "Number3"
    static constexpr std::string_view numberTipPrefix = "NumberTip";  // "NumberTip1" .. "NumberTip3"
    static constexpr std::string_view passKeyPrefix = "PassKey";      // "PassKey1" .. "PassKey9"
    static constexpr std::string_view passTipPrefix = "PassTip";      // "PassTip1" .. "PassTip4"
    static constexpr std::string_view passEntry = "PassEntry";
    static constexpr std::string_view passEnter = "PassEnter";
    static constexpr std::string_view clockAdd = "ClockAdd";
    static constexpr std::string_view clockMinus = "ClockMinus";
    static constexpr std::string_view clockDone = "ClockDone";
    static constexpr std::string_view clockTipPrefix = "ClockTip";    // "ClockTip1" .. "ClockTip3"
    static constexpr std::string_view clockSetPrefix = "ClockSet";    // "ClockSet1" .. "ClockSet3"
    static constexpr std::string_view clockMarkPrefix = "ClockMark";  // "ClockMark1" .. "ClockMark3"
    static constexpr std::string_view wrongTemplate = "TaskWrong";
    // The on-screen action button's input name.
    static constexpr std::string_view actionButton = "Action";
    // The local avatar's tag.
    static constexpr std::string_view playerTag = "Player";
    // Progress bar parts and templates.
    static constexpr std::string_view separatorTemplate = "ProgressSeparator";
    static constexpr std::string_view minimapBackground = "MAPA_BG";
    static constexpr std::string_view fill = "Fill";
    // Clips and the operations their events call.
    static constexpr std::string_view showProgressBar = "Show_progress_bar";
    static constexpr std::string_view newTaskComplete = "New_Task_Complete";
    static constexpr std::string_view tabletHideClip = "Tableta_hide";
    static constexpr std::string_view onShowMessage = "OnShow";
    // Operations of the round end, reached by name on its object.
    static constexpr std::string_view winRound = "WIN_ROUND";
    static constexpr std::string_view loseRound = "LOSE_ROUND";
    static constexpr std::string_view reloadGame = "ReloadGame";
    // Sounds.
    static constexpr std::string_view energyAddSound = "energy_add";
    static constexpr std::string_view completedSound = "task_completed";
    static constexpr std::string_view openSound = "task_open";
    static constexpr std::string_view movedSound = "cable_moved";
    static constexpr std::string_view wrongSound = "task_wrong";
};

}  // namespace jelly::tasks
