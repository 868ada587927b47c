#include "meetings/vote_confirmation.h"

#include "core/game_data.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_tunables.h"
#include "meetings/voting_screen.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"

namespace jelly::meetings {

void Vote_Tablet::setQuestion(const std::string& text) {
    if (auto* o = PlayerName ? scene().findById(PlayerName) : nullptr)
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void Vote_Tablet::Votar() {
    auto& s = core::GameData::statics(client());
    auto* voter = MeetingLookup::avatar(client(), myViewID);
    if (!voter || !MeetingLookup::alive(*voter) || !s.CanVote) return;
    s.CanVote = false;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(Click);
    if (auto* tps = tps_script::current(scene())) tps->addVote(myViewID, sospechosoViewID);
    DestroyTablet();
}

void Vote_Tablet::DestroyTablet() {
    if (closing_) return;
    closing_ = true;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(Click);
    // The closing clip removes the confirmation at its end.
    scene().destroy(gameObject(), MeetingTunables::tabletClose);
}

}  // namespace jelly::meetings
