#include "bots/bot.h"

#include <string>

#include "bots/bot_tunables.h"
#include "bots/perception.h"
#include "content/scene_names.h"
#include "core/game_states.h"
#include "core/roles.h"
#include "kills/kill_names.h"
#include "lobby/entry/lobby_names.h"
#include "platform/session/game_session.h"

namespace jelly::bots {

namespace {
constexpr std::string_view kLeftStick = "left";
}

Bot::Bot(session::GameSession& session, const NavGrid& grid, const std::vector<engine::Vec2>& landmarks,
         RoomCodeBoard& board, BotOptions options)
    : session_(session),
      controls_(session.client()),
      walker_(grid),
      context_{controls_,
               walker_,
               session.client().random(),
               board,
               landmarks,
               options.expectedPlayers,
               options.creator,
               options.roomSettings,
               options.findInList} {
    customizes_ = options.customize;
    // Nobody looks at a bot's screen: it reads what it needs itself.
    session.client().setScreenDrawn(false);
}

void Bot::step() {
    controls_.releaseTaps();
    // A person looks and decides a few dozen times a second, not at every frame; the sticks stay held
    // between.
    const double now = session_.client().clock().time();
    if (now + 1e-9 < nextLookAt_) return;
    nextLookAt_ = now + BotTunables::lookSeconds;
    view_ = perception_.look(session_);
    // A new scene is a new screen: the behaviours of the last one start over.
    if (view_.scene != scene_) {
        scene_ = view_.scene;
        walker_.stop();
        innocent_ = {};
        deserter_ = {};
        detective_ = {};
        meeting_ = {};
        waitingRoom_ = {};
        customize_ = {};
        leave_ = {};
        controls_.stick(std::string(kLeftStick), {});
        controls_.stick(std::string(kills::KillNames::rightStick), {});
    }
    if (view_.scene == lobby::LobbyNames::roomsScene) {
        lobby_.step(view_, context_);
    } else if (view_.scene == content::SceneNames::game) {
        if (leaving_) leave_.step(view_, context_);
        waitingRoom_.step(view_, context_);
        if (customizes_ && !leaving_) customize_.step(view_, context_);
        play();
    }
}

void Bot::play() {
    // A fallen innocent's ghost still does its tasks, as the stations let it; a fallen deserter has no more
    // to do.
    const bool deserter = view_.role && *view_.role == core::Roles::Deserter;
    if (meeting_.step(view_, context_, session_.client().scene())) {
        if (view_.self && view_.gameState == core::GameStates::Playing) {
            controls_.stick(std::string(kLeftStick), walker_.step(*view_.self, view_.time));
        } else {
            // The meeting moves everybody to the table: the walk and the plans of before start over.
            walker_.stop();
            innocent_ = {};
            deserter_ = {};
            controls_.stick(std::string(kLeftStick), {});
        }
        controls_.stick(std::string(kills::KillNames::rightStick), {});
        return;
    }
    if (view_.gameState != core::GameStates::Playing || !view_.self || !view_.role ||
        (deserter && !view_.alive)) {
        walker_.stop();
        controls_.stick(std::string(kLeftStick), {});
        return;
    }
    const bool detective = view_.role && *view_.role == core::Roles::Detective;
    if (detective && detective_.step(view_, context_)) {
        // At the tablet: the detective stands still until it is done, then plans its walk anew.
        walker_.stop();
        innocent_ = {};
        controls_.stick(std::string(kLeftStick), {});
        return;
    }
    if (deserter)
        deserter_.step(view_, context_);
    else
        innocent_.step(view_, context_, session_.client().scene());
    controls_.stick(std::string(kLeftStick), walker_.step(*view_.self, view_.time));
}

}  // namespace jelly::bots
