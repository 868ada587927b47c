#pragma once

#include "platform/engine/math.h"

namespace jelly::engine {

// The one look of the game's screens: every screen and the renderer's defaults take their colours, fonts and
// standard sizes from here, so a colour is changed in one place and every screen follows.
// The order the screens draw in is kept beside it, in ScreenLayer (screen_layer.h).
struct Theme {
    // Surfaces.
    static constexpr Color background{0.09f, 0.11f, 0.20f, 1};  // a menu screen that covers the world
    static constexpr Color night{0.05f, 0.06f, 0.1f, 1};  // between rounds, and behind a scene with no camera
    static constexpr Color window{0.16f, 0.19f, 0.32f, 0.97f};     // a window over a backdrop
    static constexpr Color inset{0.1f, 0.13f, 0.2f, 1};            // a well inside a window
    static constexpr Color divider{0.05f, 0.07f, 0.12f, 1};        // thin lines between parts
    static constexpr Color hudPanel{0.1f, 0.1f, 0.15f, 0.8f};      // information over the world
    static constexpr Color hudControl{0.25f, 0.25f, 0.3f, 0.85f};  // the role controls over the world
    static constexpr Color phone{0.12f, 0.14f, 0.2f, 0.92f};       // the host's panel
    static constexpr Color backdrop{0, 0, 0, 0.6f};                // darkens what lies under a window
    static constexpr Color shade{0.02f, 0.03f, 0.08f, 0.55f};      // dims the world under a mini-game
    static constexpr Color versus{0.05f, 0.05f, 0.1f, 0.9f};       // the start screen's curtain
    static constexpr Color black{0, 0, 0, 1};
    static constexpr Color clear{0, 0, 0, 0};
    static constexpr Color sheen{1, 1, 1, 0.08f};   // a light film over a bar
    static constexpr Color shadow{0, 0, 0, 0.25f};  // under a slider's knob

    // Controls.
    static constexpr Color accent{0.16f, 0.62f, 0.42f, 1};     // the main action
    static constexpr Color secondary{0.36f, 0.56f, 0.95f, 1};  // the other action; toggles and sliders
    static constexpr Color danger{0.92f, 0.38f, 0.38f, 1};     // close, leave, exit
    static constexpr Color go{0.2f, 0.75f, 0.35f, 0.65f};      // the host's start control
    static constexpr Color piece{0.95f, 0.7f, 0.2f, 1};        // a piece a mini-game turns
    static constexpr Color highlight{1, 0.85f, 0.3f, 1};       // the countdown numbers
    static constexpr Color fieldBack{0.96f, 0.96f, 0.98f, 1};  // an input field with no image of its own
    static constexpr Color border{0.62f, 0.66f, 0.76f, 1};     // an input field's or toggle's edge
    static constexpr Color track{0.2f, 0.22f, 0.3f, 0.9f};     // a slider's empty track
    static constexpr Color ownLine{0.84f, 0.94f, 0.88f, 1};    // the player's own line in a list of others'

    // Text.
    static constexpr Color ink{1, 1, 1, 1};                    // on dark surfaces
    static constexpr Color mutedInk{0.78f, 0.82f, 0.92f, 1};   // secondary text on dark surfaces
    static constexpr Color darkInk{0.14f, 0.14f, 0.2f, 1};     // on light surfaces
    static constexpr Color fieldInk{0.1f, 0.1f, 0.15f, 1};     // typed text in a field
    static constexpr Color overlayInk{0.85f, 1.0f, 0.85f, 1};  // the window's diagnostic overlay

    // The sides of a match: their text, their role cards and their result slots.
    static constexpr Color deserterInk{0.9f, 0.3f, 0.3f, 1};
    static constexpr Color detectiveInk{0.3f, 0.6f, 1, 1};
    static constexpr Color goodInk{0.35f, 0.85f, 0.45f, 1};  // an innocent verdict, a good outcome
    static constexpr Color deserterCard{0.5f, 0.15f, 0.15f, 0.95f};
    static constexpr Color detectiveCard{0, 0.34f, 0.61f, 0.95f};
    static constexpr Color innocentCard{0.3f, 0.55f, 0.35f, 0.95f};
    static constexpr Color crewSlot{0.15f, 0.25f, 0.45f, 0.9f};
    static constexpr Color winBackground{0.08f, 0.25f, 0.15f, 0.95f};
    static constexpr Color loseBackground{0.3f, 0.06f, 0.06f, 0.95f};

    // The world's darkness outside the light's opening.
    static constexpr Color darkness{0.02f, 0.02f, 0.06f, 0.97f};

    // Fonts: the DejaVu family, regular and bold.
    static constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* regularFont = "DejaVuSans.ttf";
    static constexpr const char* boldFont = "DejaVuSans-Bold.ttf";

    // Font sizes in canvas pixels, largest first.
    struct FontSize {
        static constexpr float logo = 140;
        static constexpr float title = 96;
        static constexpr float glyph = 64;  // a symbol drawn on a control
        static constexpr float heading = 56;
        static constexpr float banner = 44;
        static constexpr float subtitle = 40;
        static constexpr float large = 34;
        static constexpr float body = 30;
        static constexpr float control = 28;  // captions of task controls; longer texts in windows
        static constexpr float hint = 26;
        static constexpr float note = 24;
        static constexpr float small = 22;
        static constexpr float caption = 20;
        static constexpr float tiny = 16;
    };

    // Standard control sizes in canvas pixels.
    static constexpr Vec2 closeButton{56, 56};
    static constexpr Vec2 wideButton{420, 90};
    static constexpr Vec2 roleControl{150, 70};
};

}  // namespace jelly::engine
