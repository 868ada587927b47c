#include "meetings/emergency_panel.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_tunables.h"
#include "meetings/meeting_caller.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"

namespace jelly::meetings {

void DeclareNormalSus::update() {
    const auto& s = core::GameData::statics(client());
    if (auto* o = EmergencyText ? scene().findById(EmergencyText) : nullptr)
        o->setActive(s.ElectricityFailing || s.TPFailing);
    if (auto* o = TimeTouchBIO ? scene().findById(TimeTouchBIO) : nullptr)
        if (auto* t = o->getComponent<engine::Text>())
            t->text = s.actualTimeBIO > 0 ? std::to_string(s.actualTimeBIO) : std::string("Touch");
}

void DeclareNormalSus::SusButton() {
    const auto& s = core::GameData::statics(client());
    if (s.ElectricityFailing || s.TPFailing || s.gameState != core::GameStates::Playing) return;
    if (s.actualTimeBIO > 0 || calling_) return;
    calling_ = true;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(susSound);
    if (auto* card = idCardAnim ? scene().findById(idCardAnim) : nullptr)
        if (auto* clips = card->getComponent<engine::ClipPlayer>()) clips->play("idCard");
    startRoutine("SusEvent", call());
}

engine::Routine DeclareNormalSus::call() {
    co_await engine::wait(MeetingTunables::callDelay);
    SusEvent();
}

void DeclareNormalSus::SusEvent() {
    if (auto* sus = Sospecha::SusClass(client()))
        sus->DeclararSospecha(-1, MeetingLookup::localActor(client()), -1);
    scene().destroy(gameObject());
}

void DeclareNormalSus::Close() {
    scene().destroy(gameObject());
}

}  // namespace jelly::meetings
