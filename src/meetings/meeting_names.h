#pragma once

#include <string_view>

namespace jelly::meetings {

// Names of the meeting's objects, templates and controls that code, bots and the window find by name.
struct MeetingNames {
    // Templates.
    static constexpr std::string_view suspectsTemplate = "Suspects";
    static constexpr std::string_view reportAlertTemplate = "AlertaReport";
    static constexpr std::string_view emergencyAlertTemplate = "AlertaEmergency";
    static constexpr std::string_view panelTemplate = "BiometricPanel";
    static constexpr std::string_view votingTemplate = "VotingScreen";
    static constexpr std::string_view meetingTemplate = "MeetingTimer";
    static constexpr std::string_view confirmationTemplate = "UI_Vote";
    static constexpr std::string_view tokenTemplate = "VoteToken";
    static constexpr std::string_view skipTokenTemplate = "VoteTokenSkip";
    // Objects.
    static constexpr std::string_view meetingCaller = "Sospecha";
    static constexpr std::string_view panel = "bio";
    static constexpr std::string_view voteScreen = "TPS";
    static constexpr std::string_view meeting = "MEETING_TIEMPO_RESTANTE";
    static constexpr std::string_view votingRelay = "Votation";
    static constexpr std::string_view emergencyPoint = "StartSus";
    static constexpr std::string_view alertBg = "BG";
    static constexpr std::string_view controlsCanvas = "RoleControls";
    // The meeting's phase banners and its result message, each with a "_text" label inside.
    static constexpr std::string_view discussionBanner = "discutir";
    static constexpr std::string_view votingBanner = "votar";
    static constexpr std::string_view resultMessage = "desertor";
    // The emergency point's call control on the biometric panel.
    static constexpr std::string_view callControl = "Sospechar";
    // Parts of a seat.
    static constexpr std::string_view seatJelly = "votador";
    static constexpr std::string_view suspectMark = "Sospechoso";
    static constexpr std::string_view callerMark = "Alerta";
    static constexpr std::string_view sadMark = "Sad";
    static constexpr std::string_view check = "Check";
    static constexpr std::string_view boxColors = "BoxColors";
    static constexpr std::string_view seatName = "SeatName";
    // Controls: "SeatButton1".."SeatButton10", "SuspectSlot0".."SuspectSlot8".
    static constexpr std::string_view seatButton = "SeatButton";
    static constexpr std::string_view suspectSlot = "SuspectSlot";
    static constexpr std::string_view suspectName = "SuspectName";
    static constexpr std::string_view report = "REPORTAR";
    static constexpr std::string_view reported = "REPORTADO";
    static constexpr std::string_view closeSuspects = "CloseSuspects";
    static constexpr std::string_view callButton = "SusButton";
    static constexpr std::string_view closePanel = "ClosePanel";
    static constexpr std::string_view cooldownText = "TimeTouchBIO";
    static constexpr std::string_view emergencyText = "EmergencyText";
    static constexpr std::string_view voteYes = "VoteYes";
    static constexpr std::string_view voteNo = "VoteNo";
    static constexpr std::string_view skipButton = "SkipButton";
    // The node that holds the button and the box beside it; the press goes to skipButton, not to
    // this node.
    static constexpr std::string_view skip = "SKIP";
    static constexpr std::string_view box = "Box";
    static constexpr std::string_view actionButton = "Action";
    // Tags the meeting turns on and off.
    static constexpr std::string_view tagNames = "names";
    static constexpr std::string_view tagNamesDead = "NamesDead";
    static constexpr std::string_view tagNameCapsule = "NameCapsule";
    static constexpr std::string_view tagDot = "dot";
    static constexpr std::string_view tagBody = "Body";
    // Clips.
    static constexpr std::string_view tpClip = "anim_tp_player";
    static constexpr std::string_view tpBackClip = "anim_tp_player_back";
    static constexpr std::string_view sprites = "Sprites";
};

}  // namespace jelly::meetings
