#include "kills/body_found.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/screen_guards.h"
#include "kills/kill_controller.h"
#include "kills/kill_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace jelly::kills {

void BodyFound::start() {
    startRoutine("DeadTime", countDeadTime());
}

engine::Routine BodyFound::countDeadTime() {
    for (;;) {
        co_await engine::wait(KillTunables::cooldownTick);
        ++deadSeconds;
    }
}

// Looks the avatar up by id each time, since it may die or vanish after entering without an exit;
// id 0 or a missing object gives false.
bool BodyFound::localAliveInside() const {
    auto* o = playerIn ? scene().findById(playerIn) : nullptr;
    auto* c = o ? o->getComponent<KillController>() : nullptr;
    return c && c->isPlayerAlive && !c->isDying;
}

void BodyFound::setClose(bool close, engine::ObjectId avatar) {
    playerIn = avatar;
    playerClose = close;
    if (auto* marker = reportMarker ? scene().findById(reportMarker) : nullptr) marker->setActive(close);
}

void BodyFound::onTriggerEnter(engine::Collider& other) {
    auto& avatar = other.gameObject();
    if (avatar.tag() != "Player" || core::GameData::statics(client()).gameState != core::GameStates::Playing)
        return;
    auto* c = avatar.getComponent<KillController>();
    if (!c || !c->isPlayerAlive || c->isDying) return;
    setClose(true, avatar.id());
}

void BodyFound::onTriggerExit(engine::Collider& other) {
    // Another avatar leaving must not close the area for the one recorded.
    if (other.gameObject().id() != playerIn) return;
    setClose(false, 0);
}

void BodyFound::update() {
    using core::ScreenTags;
    if (!playerClose || core::GameData::statics(client()).gameState != core::GameStates::Playing ||
        !localAliveInside())
        return;
    auto& s = scene();
    if (core::ScreenGuards::isOpen(s, ScreenTags::Task) || core::ScreenGuards::isOpen(s, ScreenTags::Kill) ||
        core::ScreenGuards::isOpen(s, ScreenTags::VoteConfirmScreen))
        return;
    const auto& input = client().input();
    if (!input.button(actionButton).down && !input.keyUp(engine::Key::F)) return;
    // One screen at a time: a second press while it is open changes nothing.
    if (auto* open = suspectsScreen ? s.findById(suspectsScreen) : nullptr; open && !open->isBeingDestroyed())
        return;
    if (auto* screen = s.instantiate(suspectsTemplate)) suspectsScreen = screen->id();
}

}  // namespace jelly::kills
