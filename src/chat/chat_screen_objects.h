#pragma once

#include "platform/engine/game_object.h"

namespace jelly::chat {

// The chat's own screen objects that other chat code reaches, kept per client (in its state) and written each
// time the match scene's chat is built; read only while the scene's match state exists.
struct ChatScreenObjects {
    // The unread marker on the chat control.
    engine::ObjectId newMessageMarker = 0;
};

}  // namespace jelly::chat
