#include "lobby/entry/black_screen_closer.h"

#include "platform/engine/scene.h"

namespace jelly::lobby {

void BlackScreenCloser::close() {
    if (engine::GameObject* black = scene().findById(blackScreen)) scene().destroy(*black);
}

}  // namespace jelly::lobby
