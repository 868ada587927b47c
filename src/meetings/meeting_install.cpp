#include "meetings/meeting_install.h"

#include "meetings/emergency_point.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_names.h"
#include "meetings/meeting_screens.h"
#include "meetings/voting_relay.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"
#include "protocol/view_ids.h"

namespace jelly::meetings {

void MeetingInstall::registerTemplates(engine::TemplateRegistry& templates) {
    MeetingScreens::registerTemplates(templates);
}

void MeetingInstall::installScene(engine::Scene& scene) {
    auto& hub = scene.createObject(std::string(MeetingNames::meetingCaller));
    hub.addComponent<MeetingCaller>().reportAlertTemplate = std::string(MeetingNames::reportAlertTemplate);
    if (auto* point = scene.find(std::string(MeetingNames::emergencyPoint))) {
        auto& sus = point->addComponent<EmergencyPoint>();
        auto& in = scene.createObject("IN", point);
        auto& out = scene.createObject("OUT", point);
        sus.inMarker = in.id();
        sus.outMarker = out.id();
    }
    if (auto* votingRelay = scene.find(std::string(MeetingNames::votingRelay))) {
        if (!votingRelay->getComponent<session::NetworkView>())
            votingRelay->addComponent<session::NetworkView>(protocol::ViewIds::VotingScreen);
        votingRelay->addComponent<VotingRelay>();
    }
}

}  // namespace jelly::meetings
