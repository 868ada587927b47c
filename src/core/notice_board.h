#pragma once

#include "platform/engine/client.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::core {

// The client's list of notices on the screen, as whoever reads them (a bot, like a player) finds it: the
// chat's notice list is one, so the readers need not know the chat.
class NoticeBoard : public engine::Component {
  public:
    // The object whose children are the notices on the screen now.
    virtual engine::ObjectId noticesHolder() const = 0;

    // The client's current board, or nullptr.
    static NoticeBoard* current(engine::Client& client) { return slot(client); }
    // Where the client keeps its current board, for the board's registration.
    static NoticeBoard*& slot(engine::Client& client) { return client.state().get<Registry>().board; }

  private:
    struct Registry {
        NoticeBoard* board = nullptr;
    };
};

}  // namespace jelly::core
