#include "lobby/entry/error_window.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

void ErrorWindow::setMessage(const std::string& text) {
    if (errorText) errorText->text = text;
}

void ErrorWindow::close() {
    scene().destroy(gameObject());
}

}  // namespace jelly::lobby
