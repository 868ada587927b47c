#include "meetings/meeting_caller.h"

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "kills/body_found.h"
#include "kills/kill_looks.h"
#include "meetings/meeting_alert.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_names.h"
#include "meetings/meeting_screen_ids.h"
#include "meetings/suspects.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"

namespace jelly::meetings {

namespace {

struct MeetingCallerRegistry {
    MeetingCaller* meetingCaller = nullptr;
    MeetingCounters counters;
};

MeetingCaller*& slot(engine::Client& client) {
    return client.state().get<MeetingCallerRegistry>().meetingCaller;
}

// Tints an alert's picture with a player's colour when the player is still in the room and has one.
void tint(engine::Client& client, engine::GameObject* picture, std::int32_t actor) {
    const auto colour = MeetingLookup::intOf(client, actor, protocol::PlayerKeys::MyColor);
    if (picture && colour) kills::KillLooks::tintBody(*picture, *colour);
}

}  // namespace

MeetingCaller* MeetingCaller::current(engine::Client& client) {
    return slot(client);
}

MeetingCounters& MeetingCaller::counters(engine::Client& client) {
    return client.state().get<MeetingCallerRegistry>().counters;
}

void MeetingCaller::awake() {
    registration_.claim(client(), &slot, *this);
    auto& router = core::EventRouter::of(client());
    routes_.clear();
    routes_.push_back(router.on<protocol::CallMeeting>([this](const protocol::CallMeeting& e, std::int32_t) {
        raiseAlert(e.suspectActor, e.callerActor, e.bodyActor);
    }));
    routes_.push_back(router.on<protocol::ReportBody>([this](const protocol::ReportBody& e, std::int32_t) {
        // Only an open suspects screen hears it.
        if (auto* screen = scene().findComponent<Suspects>())
            screen->reportedElsewhere(e.reporterActor, e.bodyActor);
    }));
}

void MeetingCaller::onDestroy() {
    routes_.clear();
    registration_.release();
}

void MeetingCaller::callMeeting(std::int32_t suspect, std::int32_t calloutID, std::int32_t actorFound) {
    raiseAlert(suspect, calloutID, actorFound);
    core::send(client(), protocol::CallMeeting{suspect, calloutID, actorFound});
}

void MeetingCaller::raiseAlert(std::int32_t suspect, std::int32_t calloutID, std::int32_t actorFound) {
    auto& s = core::GameData::statics(client());
    // One meeting at a time: a second alert crossing the first on the network, or one after the round, is
    // dropped here.
    if (s.gameState != core::GameStates::Playing) {
        ++counters(client()).alertsIgnored;
        client().log().info("Ignored a meeting alert from player " + std::to_string(calloutID));
        return;
    }
    std::string name = actorFound == -1 ? client().state().get<MeetingScreenIds>().emergencyAlertTemplate
                                        : reportAlertTemplate;
    if (name.empty())
        name = std::string(actorFound == -1 ? MeetingNames::emergencyAlertTemplate
                                            : MeetingNames::reportAlertTemplate);
    auto* alert = scene().instantiate(name);
    if (!alert) {
        client().log().error("The alert template " + name + " is not registered");
        return;
    }
    auto* bg = alert->findChild(std::string(MeetingNames::alertBg));
    auto* a = bg ? bg->getComponent<MeetingAlert>() : nullptr;
    if (a) {
        a->suspectID = suspect;
        a->callerID = calloutID;
        a->deadID = actorFound;
        a->alert = alert->id();
        a->begin();
    }
    tint(client(), alert->findChild("Cabeza"), calloutID);
    if (actorFound != -1) tint(client(), alert->findChild("Body"), actorFound);
}

}  // namespace jelly::meetings
