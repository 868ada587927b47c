#include "meetings/emergency_panel.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/sabotage.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"

namespace jelly::meetings {

void EmergencyPanel::update() {
    const auto& s = core::GameData::statics(client());
    if (auto* o = EmergencyText ? scene().findById(EmergencyText) : nullptr)
        o->setActive(core::Sabotage::anyOn(s));
    if (auto* o = cooldownText ? scene().findById(cooldownText) : nullptr)
        if (auto* t = o->getComponent<engine::Text>())
            t->text = s.callCooldownLeft > 0 ? std::to_string(s.callCooldownLeft) : std::string("Touch");
}

void EmergencyPanel::pressCall() {
    const auto& s = core::GameData::statics(client());
    if (core::Sabotage::anyOn(s) || s.gameState != core::GameStates::Playing) return;
    if (s.callCooldownLeft > 0 || calling_) return;
    calling_ = true;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(callSound);
    if (auto* card = idCardAnim ? scene().findById(idCardAnim) : nullptr)
        if (auto* clips = card->getComponent<engine::ClipPlayer>()) clips->play("idCard");
    startRoutine("SusEvent", call());
}

engine::Routine EmergencyPanel::call() {
    co_await engine::wait(MeetingTunables::callDelay);
    placeCall();
}

void EmergencyPanel::placeCall() {
    if (auto* sus = MeetingCaller::current(client()))
        sus->callMeeting(-1, MeetingLookup::localActor(client()), -1);
    scene().destroy(gameObject());
}

void EmergencyPanel::dismiss() {
    scene().destroy(gameObject());
}

}  // namespace jelly::meetings
