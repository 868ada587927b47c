#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::tasks {

class CompleteClean;

// One dirt spot: a pressed pointer coming onto it starts its wiping clip; when the clip ends the spot
// counts and goes.
class MugreRemove : public engine::Component {
  public:
    explicit MugreRemove(CompleteClean& root) : completeClean(&root) {}

    void start() override;
    void update() override;
    // The end of the wiping clip.
    void cleanComplete();

    CompleteClean* completeClean;
    std::string clean;

  private:
    bool inside_ = false;
};

}  // namespace jelly::tasks
