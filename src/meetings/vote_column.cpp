#include "meetings/vote_column.h"

#include <charconv>

#include "appearance/sprite_group_tint.h"
#include "core/game_data.h"
#include "kills/kill_looks.h"
#include "meetings/meeting.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_names.h"
#include "meetings/vote_confirmation.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "platform/realtime/player.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::meetings {

void VoteColumn::tint(engine::GameObject& o, int colour) {
    auto* target = o.getComponent<appearance::SpriteGroupTint>() ? &o : nullptr;
    if (!target)
        for (auto* c : o.children())
            if (c->getComponent<appearance::SpriteGroupTint>()) target = c;
    if (target) kills::KillLooks::tintBody(*target, colour);
}

void VoteColumn::released() {
    if (!enabled()) return;
    if (auto* area = gameObject().getComponent<engine::Collider>(); area && !area->enabled()) return;
    auto* timer = scene().find(std::string(MeetingNames::meeting));
    auto* m = timer ? timer->getComponent<Meeting>() : nullptr;
    auto* mine = MeetingLookup::localAvatar(client());
    if (!m || m->discussing() || m->voteLeft <= 0 || !core::GameData::statics(client()).canVote || !mine ||
        !MeetingLookup::alive(*mine))
        return;
    for (auto* open : scene().findAllWithTag("Vote_UI")) scene().destroy(*open);
    if (auto* s = gameObject().getComponent<engine::SoundSource>()) s->playOneShot(clickSound);
    auto* o =
        scene().instantiate(confirmationTemplate.empty() ? std::string(MeetingNames::confirmationTemplate)
                                                         : confirmationTemplate);
    auto* tablet = o ? o->getComponent<VoteConfirmation>() : nullptr;
    if (!tablet) return;
    std::int32_t voted = 0;
    std::string question = "¿Es JUGADOR el desertor?";
    int seat = 0;
    const auto& name = gameObject().name();
    std::from_chars(name.data(), name.data() + name.size(), seat);
    for (const auto* p : MeetingLookup::players(client())) {
        if (protocol::intProperty(*p, protocol::PlayerKeys::SpawnID).value_or(-2) + 1 != seat) continue;
        // Asked in Spanish whatever the language.
        question = "¿Es " + engine::Text::literal(p->nickname) + " el desertor?";
        voted = protocol::intProperty(*p, protocol::PlayerKeys::ViewID).value_or(0);
        if (auto colour = protocol::intProperty(*p, protocol::PlayerKeys::MyColor))
            if (auto* head = tablet->Head ? scene().findById(tablet->Head) : nullptr) tint(*head, *colour);
    }
    tablet->setQuestion(question);
    tablet->myViewID = MeetingLookup::viewIdOf(*mine);
    tablet->votedViewID = voted;
}

}  // namespace jelly::meetings
