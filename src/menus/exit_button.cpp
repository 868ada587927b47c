#include "menus/exit_button.h"

#include "core/match_event_hub.h"
#include "menus/menu_match_events.h"
#include "menus/menu_tunables.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"

namespace jelly::menus {

void ExitButton::update() {
    const auto state = client().input().button(buttonName);
    if (state.down) isPressing = true;
    if (isPressing && state.touched) {
        isPressing = false;
        ++pressCount;
        startRoutine(forget());
    }
    if (pressCount >= MenuTunables::exitPresses && !leaving_) {
        leaving_ = true;
        core::MatchEventHub::of<menus::MatchLeaving>(client()).emit({false});
        startRoutine("leave", leave());
    }
}

engine::Routine ExitButton::forget() {
    co_await engine::wait(MenuTunables::exitPressSeconds);
    if (pressCount > 0) --pressCount;
}

engine::Routine ExitButton::leave() {
    auto& c = client();
    if (auto* s = session::GameSession::of(c)) {
        s->network().disconnect();
        while (s->network().isConnected()) co_await engine::nextFrame();
    }
    if (!c.loadScene("Rooms")) c.log().error("The lobby scene \"Rooms\" is not registered");
}

}  // namespace jelly::menus
