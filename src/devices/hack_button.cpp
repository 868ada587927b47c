#include "devices/hack_button.h"

#include "core/alive_status.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/roles.h"
#include "core/screen_guards.h"
#include "devices/hacking_names.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::devices {

bool HackButton::guardsHold() const {
    using core::ScreenTags;
    for (auto tag :
         {ScreenTags::Task, ScreenTags::Kill, ScreenTags::VoteConfirmScreen, ScreenTags::MeetingScreen,
          ScreenTags::Chat, ScreenTags::TeleportChooser, ScreenTags::StartSequence})
        if (core::ScreenGuards::isOpen(scene(), tag)) return false;
    return true;
}

void HackButton::update() {
    auto& input = client().input();
    if (!input.button(std::string(HackingNames::hackButton)).pressed && !input.keyUp(engine::Key::C)) return;
    const auto& s = core::GameData::statics(client());
    if (s.gameState != core::GameStates::Playing || !guardsHold()) return;
    if (!gameObject().activeInHierarchy()) return;
    auto* session = session::GameSession::of(client());
    const auto role = session ? core::knownRole(client(), session->network().localActor()) : std::nullopt;
    if (role == core::Roles::Deserter) {
        scene().instantiate(deserterTabletTemplate);
        return;
    }
    if (role != core::Roles::Detective) return;
    auto* avatar = scene().findWithTag("Player");
    auto* alive = avatar ? avatar->getComponent<core::AliveStatus>() : nullptr;
    if (alive && !alive->isPlayerAliveNow()) return;
    scene().instantiate(detectiveTabletTemplate);
}

}  // namespace jelly::devices
