#include "menus/leave_confirmation.h"

#include <string>

#include "appearance/client_inventory.h"
#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "menus/menu_match_events.h"
#include "menus/menu_names.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "round/match_manager.h"
#include "round/match_registry.h"

namespace jelly::menus {

namespace {
constexpr const char* kLeaving = "LeavingMatch";
// The scene with build index 1: the lobby.
constexpr int kLobbyIndex = 1;
}  // namespace

void LeaveConfirmation::playClose() {
    auto* o = animation ? scene().findById(animation) : &gameObject();
    auto* clips = o ? o->getComponent<engine::ClipPlayer>() : nullptr;
    if (clips) clips->play(std::string(MenuNames::closeLeave));
}

void LeaveConfirmation::onNoPressed() {
    playClose();
}

void LeaveConfirmation::onYesPressed() {
    playClose();
    LeaveMatch::begin(scene());
}

void LeaveMatch::begin(engine::Scene& scene) {
    if (scene.find(kLeaving)) return;
    scene.createObject(kLeaving).addComponent<LeaveMatch>();
}

void LeaveMatch::start() {
    auto& c = client();
    // From now on this client shows no result and reloads nothing, and its disconnection is no failure.
    if (auto* data = core::GameData::statics(c).gameData) data->stillInGame = false;
    if (auto* manager = c.state().get<round::MatchRegistry>().matchManager) manager->isMyFault = false;
    // Counted even when the avatar's own return to the lobby replaces this scene first.
    appearance::ClientInventory::confirmLeave(c);
    core::MatchEventHub::of<menus::MatchLeaving>(c).emit({true});
    startRoutine("leave", leave());
}

engine::Routine LeaveMatch::leave() {
    auto& c = client();
    if (auto* s = session::GameSession::of(c)) {
        s->network().disconnect();
        while (s->network().isConnected()) co_await engine::nextFrame();
    }
    appearance::ClientInventory::countConfirmedLeave(c);
    if (!c.loadScene(kLobbyIndex)) c.log().error("The lobby scene is not registered; the leave stops here");
}

}  // namespace jelly::menus
