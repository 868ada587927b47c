#include "tasks/minigames/stabiliser_game.h"

#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/stabiliser_button.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
engine::Image* imageOf(const engine::Scene& scene, engine::ObjectId id) {
    auto* o = id ? scene.findById(id) : nullptr;
    return o ? o->getComponent<engine::Image>() : nullptr;
}
}  // namespace

void StabiliserGame::start() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
    for (size_t i = 0; i < barCount; ++i) setTarget(i, client().random().range(targetMin, targetMax));
}

float StabiliserGame::barValue(size_t bar) const {
    auto* image = bar < barCount ? imageOf(scene(), fillBars[bar]) : nullptr;
    return image ? image->fillAmount : 0;
}

float StabiliserGame::targetValue(size_t bar) const {
    auto* image = bar < barCount ? imageOf(scene(), targetBars[bar]) : nullptr;
    return image ? image->fillAmount : 0;
}

void StabiliserGame::setBarValue(size_t bar, float value) {
    if (auto* image = bar < barCount ? imageOf(scene(), fillBars[bar]) : nullptr) image->fillAmount = value;
}

// The target bar fills up to the target, and its mark stands at the target's end.
void StabiliserGame::setTarget(size_t bar, float value) {
    auto* o = scene().findById(targetBars[bar]);
    if (!o) return;
    if (auto* image = o->getComponent<engine::Image>()) image->fillAmount = value;
    auto* rt = o->getComponent<engine::RectTransform>();
    auto* mark = o->findChild(std::string(markName));
    if (auto* mrt = mark ? mark->getComponent<engine::RectTransform>() : nullptr; mrt && rt)
        mrt->anchoredPosition.x = (value - 0.5f) * rt->sizeDelta.x;
}

void StabiliserGame::checkBars() {
    int good = 0;
    for (size_t i = 0; i < barCount; ++i) {
        auto* o = scene().findById(holdButtons[i]);
        auto* button = o ? o->getComponent<StabiliserButton>() : nullptr;
        if (!button || button->enabled()) continue;
        const float fill = barValue(i), target = targetValue(i);
        if (target - reach < fill && fill < target + reach) {
            ++good;
        } else {
            resetBars();
            return;
        }
    }
    if (good == barCount) completeTask();
}

void StabiliserGame::resetBars() {
    if (isFinished) return;
    auto* sound = gameObject().getComponent<engine::SoundSource>();
    for (size_t i = 0; i < barCount; ++i) {
        if (sound) sound->playOneShot(wrong);
        setBarValue(i, 0);
        setTarget(i, client().random().range(targetMin, targetMax));
        if (auto* o = scene().findById(holdButtons[i])) {
            if (auto* image = o->getComponent<engine::Image>()) image->color.a = 1;
            if (auto* button = o->getComponent<StabiliserButton>()) button->setEnabled(true);
        }
    }
}

void StabiliserGame::completeTask() {
    if (isFinished) return;
    isFinished = true;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(completed);
    if (auto* c = close ? scene().findById(close) : nullptr) scene().destroy(*c);
    const auto at = gameObject().position();
    if (!scene().instantiate(tablet, {at.x, at.y, TaskTunables::tabletZ}))
        client().log().warning("No tablet template \"" + tablet + "\"");
}

}  // namespace jelly::tasks
