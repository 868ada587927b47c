#include "round/round_passage.h"

#include <string>

#include "core/core_tunables.h"
#include "core/match_scenes.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"

namespace jelly::round {

void RoundPassage::start() {
    session_ = session::GameSession::of(client());
    startRoutine("passage", passage());
}

engine::Routine RoundPassage::passage() {
    co_await engine::wait(core::CoreTunables::passageSettle);
    if (!session_) co_return;
    auto& net = session_->network();
    net.setFollowHostScene(false);
    if (scene().buildIndex() != core::MatchScenes::passageIndex) co_return;
    // No advertisement is shown between rounds, so the controls come at once.
    for (auto id : {exitNowButton, waitingText})
        if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(true);
    if (auto* o = exitButton ? scene().findById(exitButton) : nullptr)
        if (auto* button = o->getComponent<engine::Button>()) button->interactable = true;
    net.setFollowHostScene(true);
    if (net.isReferee()) {
        co_await engine::wait(core::CoreTunables::passageHostDelay);
        if (!leaving_) loadMatchForAll();
        co_return;
    }
    // A room without a referee of its own: a host that left during the passage leaves it to a new host, who
    // must take everybody on.
    for (;;) {
        co_await engine::wait(core::CoreTunables::passageHostCheck);
        if (leaving_) co_return;
        if (net.isReferee()) {
            loadMatchForAll();
            co_return;
        }
    }
}

void RoundPassage::loadMatchForAll() {
    session_->network().loadScene(core::MatchScenes::gameIndex, std::string(core::MatchScenes::game));
}

void RoundPassage::leaveForLobby() {
    if (leaving_) return;
    leaving_ = true;
    startRoutine("ExitRoom", exitRoom());
}

engine::Routine RoundPassage::exitRoom() {
    if (session_) {
        auto& net = session_->network();
        net.setFollowHostScene(true);
        net.disconnect();
        while (net.isConnected()) co_await engine::nextFrame();
    }
    if (!client().loadScene(std::string(core::MatchScenes::lobby)))
        client().log().error("The lobby scene \"Rooms\" is not registered");
}

}  // namespace jelly::round
