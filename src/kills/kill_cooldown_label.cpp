#include "kills/kill_cooldown_label.h"

#include <string>

#include "core/game_data.h"
#include "kills/kill_screen_ids.h"
#include "kills/kill_state.h"
#include "kills/kill_tunables.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::kills {

void KillCooldownLabel::start() {
    auto& s = killState(client());
    s.cooldownLabel = this;
    s.cooldownLabelObject = gameObject().id();
}

void KillCooldownLabel::onEnable() {
    if (!running && gameObject().activeInHierarchy()) startRoutine("ReduceTime", countDown());
}

void KillCooldownLabel::onDisable() {
    // Hiding the label stops its routine with it, so the next showing must start a fresh one.
    running = false;
}

void KillCooldownLabel::onDestroy() {
    auto& s = killState(client());
    if (s.cooldownLabel == this) {
        s.cooldownLabel = nullptr;
        s.cooldownLabelObject = 0;
    }
}

void KillCooldownLabel::setKillButtonUsable(bool usable) {
    auto* data = core::GameData::statics(client()).gameData;
    const auto button = client().state().get<KillScreenIds>().cooldownButton;
    auto* o = data && button ? scene().findById(button) : nullptr;
    if (auto* b = o ? o->getComponent<engine::Button>() : nullptr) b->interactable = usable;
}

engine::Routine KillCooldownLabel::countDown() {
    running = true;
    while (running && gameObject().activeInHierarchy()) {
        if (auto* label = gameObject().getComponent<engine::Text>())
            label->color.a = killState(client()).cooldownLeft <= 0 ? 0.0f : KillTunables::labelAlphaCounting;
        co_await engine::wait(KillTunables::cooldownTick);
        int& cooldownLeft = killState(client()).cooldownLeft;
        if (cooldownLeft > 0) {
            --cooldownLeft;
            setKillButtonUsable(false);
        } else {
            setKillButtonUsable(true);
        }
        if (auto* label = gameObject().getComponent<engine::Text>())
            label->text = std::to_string(cooldownLeft);
    }
    running = false;
}

}  // namespace jelly::kills
