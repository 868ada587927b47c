/*
 * Keeps a quit request as a flag in the client's state, where requested() can read it without any
 * ExitGame component.
 */
#include "menus/exit_game.h"

#include "platform/engine/client.h"

namespace jelly::menus {

namespace {
struct QuitRequest {
    bool asked = false;
};
}  // namespace

void ExitGame::CloseGame() {
    CloseGame(client());
}

void ExitGame::CloseGame(engine::Client& client) {
    client.log().info("The player quits the game");
    client.state().get<QuitRequest>().asked = true;
}

bool ExitGame::requested(const engine::Client& client) {
    // A missing record means nobody has asked, so the answer is false.
    const auto* q = const_cast<engine::Client&>(client).state().find<QuitRequest>();
    return q && q->asked;
}

}  // namespace jelly::menus
