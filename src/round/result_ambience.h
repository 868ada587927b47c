#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::engine {
class SoundSource;
}

namespace jelly::round {

// A result screen's ambience: played once when the screen starts.
class ResultAmbience : public engine::Component {
  public:
    void start() override;

    engine::SoundSource* audioSource = nullptr;
    std::string ambientWinSound = "ambient_win";
};

}  // namespace jelly::round
