#include "meetings/meeting_install.h"

#include "meetings/meeting_names.h"
#include "meetings/meeting_screens.h"
#include "meetings/meeting_caller.h"
#include "meetings/emergency_point.h"
#include "meetings/voting_relay.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"
#include "protocol/view_ids.h"

namespace jelly::meetings {

void MeetingInstall::registerTemplates(engine::TemplateRegistry& templates) {
    MeetingScreens::registerTemplates(templates);
}

void MeetingInstall::installScene(engine::Scene& scene) {
    auto& hub = scene.createObject(std::string(MeetingNames::sospecha));
    hub.addComponent<Sospecha>().AlertaPrefab = std::string(MeetingNames::reportAlertTemplate);
    if (auto* point = scene.find(std::string(MeetingNames::startSus))) {
        auto& sus = point->addComponent<StartSus>();
        auto& in = scene.createObject("IN", point);
        auto& out = scene.createObject("OUT", point);
        sus.IN = in.id();
        sus.OUT = out.id();
    }
    if (auto* votation = scene.find(std::string(MeetingNames::votation))) {
        if (!votation->getComponent<session::NetworkView>())
            votation->addComponent<session::NetworkView>(protocol::ViewIds::VotingScreen);
        votation->addComponent<VotationRelay>();
    }
}

}  // namespace jelly::meetings
