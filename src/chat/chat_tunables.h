#pragma once

#include "platform/engine/math.h"

namespace jelly::chat {

// The chat's and the notices' scene values, in one place.
struct ChatTunables {
    // Every attempt past this many starts the block of the send limit.
    static constexpr int attemptsBeforeBlock = 3;
    static constexpr double blockSeconds = 3.0;
    // The input field's limit in UTF-8 characters; a longer received line is dropped.
    static constexpr int maxLineCharacters = 200;
    // The panel's clips.
    static constexpr double panelClipSeconds = 0.25;
    // A notice's own animation: shown, then fading over its last part, then removed.
    static constexpr double noticeSeconds = 4.5;
    static constexpr double noticeFadeFrom = 0.7;
    // The name tints of a detective's line for everybody and of a deserter's line for the other deserters.
    static constexpr engine::Color detectiveName{0, 0.13f, 0.5f, 1};
    static constexpr engine::Color deserterName{0.8f, 0, 0.06f, 1};
    // The look of a dead writer's swatch and line background.
    static constexpr float deadOpacity = 0.5f;
    // Rows of the line list and of the notice list, in canvas pixels.
    static constexpr float lineRow = 74;
    static constexpr float noticeRow = 58;
};

}  // namespace jelly::chat
