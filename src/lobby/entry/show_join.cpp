#include "lobby/entry/show_join.h"

#include "platform/engine/scene.h"

namespace jelly::lobby {

void ShowJoin::showJoin() {
    // A second window would hide the first one's typed code and answer to the same control names.
    if (engine::GameObject* open = scene().find(std::string(LobbyNames::joinWindow));
        open && !open->isBeingDestroyed())
        return;
    scene().instantiate(joinTemplate);
}

}  // namespace jelly::lobby
