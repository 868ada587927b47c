#include "meetings/suspects.h"

#include "core/event_router.h"
#include "core/game_data.h"
#include "kills/body_found.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_names.h"
#include "meetings/vote_column.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/realtime/player.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::meetings {

void Suspects::setText(engine::ObjectId id, const std::string& text) {
    if (auto* o = id ? scene().findById(id) : nullptr)
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void Suspects::start() {
    // The body that opened this screen handed it its values.
    for (auto* o : scene().findAllWithTag(std::string(MeetingNames::tagBody)))
        if (auto* b = o->getComponent<kills::BodyFound>(); b && b->suspectsScreen == gameObject().id()) {
            body_ = o->id();
            actorFound = b->player;
            TimePassed = b->deadSeconds;
            ReportedBy = b->foundBy;
            alreadyReported = b->found;
        }
    setUp();
}

void Suspects::update() {
    auto* o = body_ ? scene().findById(body_) : nullptr;
    auto* b = o ? o->getComponent<kills::BodyFound>() : nullptr;
    if (!b || b->deadSeconds == TimePassed) return;
    TimePassed = b->deadSeconds;
    setText(TimePassedText, std::to_string(TimePassed) + " segundos antes");
}

void Suspects::setUp() {
    nickname = MeetingLookup::nickname(client(), actorFound);
    setText(NameText, engine::Text::literal(nickname));
    setText(TimePassedText, std::to_string(TimePassed) + " segundos antes");
    if (auto* jelly = BodyFound ? scene().findById(BodyFound) : nullptr)
        if (auto colour = MeetingLookup::intOf(client(), actorFound, protocol::PlayerKeys::MyColor))
            VoteColumn::tint(*jelly, *colour);
    if (shown) return;
    shown = true;
    auto* reportArea = reportPart ? scene().findById(reportPart) : nullptr;
    auto* reportControl = reportArea ? reportArea->findChild(std::string(MeetingNames::report)) : nullptr;
    auto* reportedNotice = reportArea ? reportArea->findChild(std::string(MeetingNames::reported)) : nullptr;
    myActor = MeetingLookup::localActor(client());
    if (!alreadyReported) {
        if (reportControl) reportControl->setActive(true);
        if (reportedNotice) reportedNotice->setActive(false);
        for (const auto* p : MeetingLookup::players(client())) {
            auto* avatar = MeetingLookup::avatarOf(client(), p->actorNumber);
            if (!avatar || p->actorNumber == myActor || !MeetingLookup::alive(*avatar) || total >= 9)
                continue;
            SuspectsIDs[static_cast<size_t>(total)] = p->actorNumber;
            if (auto* slot = scene().findById(suspectSlots[static_cast<size_t>(total)])) {
                if (auto colour = protocol::intProperty(*p, protocol::PlayerKeys::MyColor))
                    VoteColumn::tint(*slot, *colour);
                if (auto* name = slot->findChild(std::string(MeetingNames::suspectName)))
                    if (auto* t = name->getComponent<engine::Text>())
                        t->text = engine::Text::literal(p->nickname);
            }
            ++total;
        }
        for (int i = total; i < 9; ++i)
            if (auto* slot = scene().findById(suspectSlots[static_cast<size_t>(i)])) scene().destroy(*slot);
        return;
    }
    if (auto* phone = Phone ? scene().findById(Phone) : nullptr)
        phone->setLocalPosition(engine::Vec3{0, 0, 0});
    if (auto* list = suspectList ? scene().findById(suspectList) : nullptr) list->setActive(false);
    if (reportControl) reportControl->setActive(false);
    if (reportedNotice) reportedNotice->setActive(true);
    if (auto* head = ReportedHead ? scene().findById(ReportedHead) : nullptr)
        if (auto colour = MeetingLookup::intOf(client(), ReportedBy, protocol::PlayerKeys::MyColor))
            VoteColumn::tint(*head, *colour);
    reporter = "<color=#ff0000ff>" + engine::Text::literal(MeetingLookup::nickname(client(), ReportedBy)) +
               "</color>";
    setText(ReportedByText, reporter);
}

void Suspects::selectSuspect(int n) {
    if (n < 0 || n >= total) return;
    actualSelected = actualSelected == n ? -1 : n;
    for (int i = 0; i < total; ++i)
        if (auto* slot = scene().findById(suspectSlots[static_cast<size_t>(i)]))
            if (auto* mark = slot->findChild("Selected")) mark->setActive(i == actualSelected);
}

// Marks each body object of the dead player, so a suspects screen opened from it later starts as
// already reported.
void Suspects::markBodies(std::int32_t dead, std::int32_t by) {
    for (auto* o : scene().findAllWithTag(std::string(MeetingNames::tagBody)))
        if (auto* b = o->getComponent<kills::BodyFound>(); b && b->player == dead) {
            b->found = true;
            b->foundBy = by;
        }
}

void Suspects::callMeeting() {
    if (alreadyReported) return;
    alreadyReported = true;
    core::send(client(), protocol::ReportBody{MeetingLookup::localActor(client()), actorFound});
    markBodies(actorFound, MeetingLookup::localActor(client()));
    const std::int32_t suspect = actualSelected >= 0 ? SuspectsIDs[static_cast<size_t>(actualSelected)] : -1;
    if (auto* sus = MeetingCaller::current(client())) sus->callMeeting(suspect, myActor, actorFound);
    scene().destroy(gameObject());
}

void Suspects::reportedElsewhere(std::int32_t ActorWhoFound, std::int32_t actorFounded) {
    markBodies(actorFounded, ActorWhoFound);
    core::GameData::destroyAllScreens(scene(), false);
    scene().destroy(gameObject());
}

void Suspects::dismiss() {
    scene().destroy(gameObject());
}

}  // namespace jelly::meetings
