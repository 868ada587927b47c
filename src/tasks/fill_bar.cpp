#include "tasks/fill_bar.h"

#include <cstdio>

#include "platform/engine/scene.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
// Null for id 0, a missing object or a missing component, so callers can skip absent parts.
template <class T>
T* part(engine::Scene& s, engine::ObjectId id) {
    auto* o = id ? s.findById(id) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

void FillBar::start() {
    setCurrentValue(0);
}

void FillBar::update() {
    setCurrentValue(currentValue + perFrame());
}

float FillBar::perFrame() const {
    return TaskTunables::fillBarPerFrame;
}

float FillBar::maxValue() const {
    auto* s = part<engine::Slider>(scene(), slider);
    return s ? s->maxValue : 1.0f;
}

void FillBar::setCurrentValue(float v) {
    currentValue = v;
    float shown = v;
    if (auto* s = part<engine::Slider>(scene(), slider)) {
        s->setValue(v);
        // The text follows the value read back from the slider, while currentValue keeps v as
        // given.
        shown = s->value();
    }
    if (auto* t = part<engine::Text>(scene(), displayText)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(shown) * 100.0);
        t->text = buf;
    }
}

}  // namespace jelly::tasks
