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

void VoteConfirmation::setQuestion(const std::string& text) {
    if (auto* o = PlayerName ? scene().findById(PlayerName) : nullptr)
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void VoteConfirmation::castVote() {
    auto& s = core::GameData::statics(client());
    auto* voter = MeetingLookup::avatar(client(), myViewID);
    if (!voter || !MeetingLookup::alive(*voter) || !s.canVote) return;
    s.canVote = false;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(clickSound);
    if (auto* voteScreen = VotingScreen::current(scene())) voteScreen->addVote(myViewID, votedViewID);
    dismiss();
}

void VoteConfirmation::dismiss() {
    if (closing_) return;
    closing_ = true;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(clickSound);
    // The closing clip removes the confirmation at its end.
    scene().destroy(gameObject(), MeetingTunables::confirmationClose);
}

}  // namespace jelly::meetings
