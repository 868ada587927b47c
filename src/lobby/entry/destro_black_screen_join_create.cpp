/*
 * Destroys the black screen found by its id, and does nothing when none is found.
 */
#include "lobby/entry/destro_black_screen_join_create.h"

#include "platform/engine/scene.h"

namespace jelly::lobby {

void DestroBlackScreenJoinCreate::close() {
    if (engine::GameObject* black = scene().findById(blackScreen)) scene().destroy(*black);
}

}  // namespace jelly::lobby
