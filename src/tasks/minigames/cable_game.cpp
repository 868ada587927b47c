#include "tasks/minigames/cable_game.h"

#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/cables.h"

namespace jelly::tasks {

CableGame::Shared& CableGame::shared(engine::Client& client) {
    return client.state().get<Shared>();
}

void CableGame::start() {
    shared(client()).openCableButtons = cableButtons;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
}

void CableGame::setCable(int CableID, int rotation) {
    if (CableID < 1 || CableID > TaskTunables::cableCount) return;
    auto& cables = shared(client()).Cables;
    cables[static_cast<size_t>(CableID - 1)] = rotation;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(movedSound);
    for (size_t i = 0; i < cables.size(); ++i)
        if (cables[i] != Cables::solution[i]) return;
    completeTask();
}

void CableGame::disableControls() {
    for (auto id : cableButtons)
        if (auto* o = scene().findById(id))
            if (auto* b = o->getComponent<engine::Button>()) b->interactable = false;
}

}  // namespace jelly::tasks
