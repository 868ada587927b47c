#include "tasks/looping_fill_bar.h"

#include <cmath>

#include "platform/engine/client.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

void LoopingFillBar::start() {
    FillBar::start();
    onProgressComplete.push_back([this] { client().log().info("Progress Complete"); });
}

float LoopingFillBar::perFrame() const {
    return TaskTunables::progressBarPerFrame;
}

void LoopingFillBar::update() {
    float next = currentValue + perFrame();
    const float max = maxValue();
    if (next > max) {
        auto listeners = onProgressComplete;
        for (auto& fn : listeners) fn();
        next = max > 0 ? std::fmod(next, max) : 0;
    }
    setCurrentValue(next);
}

}  // namespace jelly::tasks
