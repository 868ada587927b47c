#include "kills/kill_cooldown_label.h"

#include <string>

#include "core/game_data.h"
#include "kills/kill_state.h"
#include "kills/kill_tunables.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::kills {

void KillTime::start() {
    auto& s = killState(client());
    s.killTime = this;
    s.KillTimeObject = gameObject().id();
}

void KillTime::onEnable() {
    if (!running && gameObject().activeInHierarchy()) startRoutine("ReduceTime", ReduceTime());
}

void KillTime::onDisable() {
    // Hiding the label stops its routine with it, so the next showing must start a fresh one.
    running = false;
}

void KillTime::onDestroy() {
    auto& s = killState(client());
    if (s.killTime == this) {
        s.killTime = nullptr;
        s.KillTimeObject = 0;
    }
}

void KillTime::setKillButtonUsable(bool usable) {
    auto* data = core::GameData::statics(client()).gameData;
    auto* o = data && data->Kill ? scene().findById(data->Kill) : nullptr;
    if (auto* b = o ? o->getComponent<engine::Button>() : nullptr) b->interactable = usable;
}

engine::Routine KillTime::ReduceTime() {
    running = true;
    while (running && gameObject().activeInHierarchy()) {
        if (auto* label = gameObject().getComponent<engine::Text>())
            label->color.a = killState(client()).actualTime <= 0 ? 0.0f : KillTunables::labelAlphaCounting;
        co_await engine::wait(KillTunables::cooldownTick);
        int& actualTime = killState(client()).actualTime;
        if (actualTime > 0) {
            --actualTime;
            setKillButtonUsable(false);
        } else {
            setKillButtonUsable(true);
        }
        if (auto* label = gameObject().getComponent<engine::Text>()) label->text = std::to_string(actualTime);
    }
    running = false;
}

}  // namespace jelly::kills
