#pragma once

#include <functional>
#include <vector>

#include "tasks/fill_bar.h"

namespace jelly::tasks {

// A looping decorative bar: past its maximum it raises its event and starts over from the remainder.
class LoopingFillBar : public FillBar {
  public:
    void start() override;
    void update() override;

    // Listeners of the bar passing its maximum.
    std::vector<std::function<void()>> onProgressComplete;

  protected:
    float perFrame() const override;
};

}  // namespace jelly::tasks
