#pragma once

#include "platform/engine/component.h"

namespace jelly::engine {
class ClipPlayer;
class Text;
}  // namespace jelly::engine

namespace jelly::lobby {

// The loading screen shown while the lobby connects; its closing clip ends by removing the screen.
class Loading : public engine::Component {
  public:
    // The screen's closing animation (on the same object).
    engine::ClipPlayer* closeClips = nullptr;
    // The screen's "Loading..." text.
    engine::Text* loadingLabel = nullptr;

    // A client that is already connected never needs the screen.
    void start() override;
    // Plays the closing animation, which removes the screen when it ends.
    void startClosing();
};

}  // namespace jelly::lobby
