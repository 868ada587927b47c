#include "meetings/emergency_point.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/screen_guards.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_names.h"
#include "meetings/meeting_screen_ids.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace jelly::meetings {

void EmergencyPoint::setMarkers(bool in) {
    if (auto* o = inMarker ? scene().findById(inMarker) : nullptr) o->setActive(in);
    if (auto* o = outMarker ? scene().findById(outMarker) : nullptr) o->setActive(!in);
}

bool EmergencyPoint::playerAlive() const {
    auto* o = player ? scene().findById(player) : nullptr;
    return o && MeetingLookup::alive(*o);
}

void EmergencyPoint::start() {
    setMarkers(false);
}

void EmergencyPoint::onTriggerEnter(engine::Collider& other) {
    auto& avatar = other.gameObject();
    if (avatar.tag() != "Player" ||
        core::GameData::statics(client()).gameState != core::GameStates::Playing ||
        !MeetingLookup::alive(avatar))
        return;
    player = avatar.id();
    playerClose = true;
    setMarkers(true);
}

void EmergencyPoint::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().id() != player) return;
    player = 0;
    playerClose = false;
    setMarkers(false);
}

void EmergencyPoint::update() {
    using core::ScreenTags;
    const auto& input = client().input();
    if (!input.keyDown(engine::Key::E) && !input.button(actionButton).down) return;
    auto& s = scene();
    if (!playerClose || core::GameData::statics(client()).gameState != core::GameStates::Playing ||
        !playerAlive())
        return;
    for (auto tag : {ScreenTags::Task, ScreenTags::Kill, ScreenTags::VoteConfirmScreen, ScreenTags::Chat})
        if (core::ScreenGuards::isOpen(s, tag)) return;
    // One panel at a time.
    if (auto* open = s.find(std::string(MeetingNames::panel)); open && !open->isBeingDestroyed()) return;
    std::string name = client().state().get<MeetingScreenIds>().emergencyPanelTemplate;
    if (name.empty()) name = panelTemplate.empty() ? std::string(MeetingNames::panelTemplate) : panelTemplate;
    if (auto* panel = s.instantiate(name)) panel->setName(std::string(MeetingNames::panel));
}

}  // namespace jelly::meetings
