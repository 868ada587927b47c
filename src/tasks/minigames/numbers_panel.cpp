#include "tasks/minigames/numbers_panel.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
engine::Text* textOf(engine::Scene& s, engine::ObjectId id) {
    auto* o = id ? s.findById(id) : nullptr;
    return o ? o->getComponent<engine::Text>() : nullptr;
}
}  // namespace

void CoincidenciasTask::start() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
    for (size_t i = 0; i < SetInt.size(); ++i) {
        int drawn = 0;
        // Three different targets: a number already taken is drawn again.
        do {
            drawn = client().random().range(1, TasksTunables::numberTargetMax + 1);
        } while (std::find(SetInt.begin(), SetInt.begin() + static_cast<std::ptrdiff_t>(i), drawn) !=
                 SetInt.begin() + static_cast<std::ptrdiff_t>(i));
        SetInt[i] = drawn;
        if (auto* t = textOf(scene(), TipText[i])) t->text = std::to_string(drawn);
    }
}

int CoincidenciasTask::shown(size_t i) const {
    auto* t = textOf(scene(), TriggerText[i]);
    int value = 0;
    if (t) std::from_chars(t->text.data(), t->text.data() + t->text.size(), value);
    return value;
}

void CoincidenciasTask::ChangeNumber(int NumberID) {
    if (NumberID < 1 || NumberID > static_cast<int>(TriggerText.size())) return;
    const auto i = static_cast<size_t>(NumberID - 1);
    const int next = shown(i) % TasksTunables::numberShownMax + 1;
    if (auto* t = textOf(scene(), TriggerText[i])) t->text = std::to_string(next);
    for (size_t k = 0; k < SetInt.size(); ++k)
        if (shown(k) != SetInt[k]) return;
    CompleteTask();
}

void CoincidenciasTask::disableControls() {
    for (auto id : BotonObjects)
        if (auto* o = scene().findById(id))
            if (auto* b = o->getComponent<engine::Button>()) b->interactable = false;
}

}  // namespace jelly::tasks
