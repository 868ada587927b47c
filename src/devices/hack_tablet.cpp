#include "devices/hack_tablet.h"

#include "core/game_data.h"
#include "core/hack_points.h"
#include "devices/hacking.h"
#include "devices/hacking_names.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::devices {

using core::HackPoints;

std::string HackSystem::pointsText(int points) {
    // Spanish in every language, as the tablet has always shown it.
    return "Tienes: <b><color=orange> " + std::to_string(points) + " puntos </color></b>";
}

void HackSystem::start() {
    onMessage(std::string(HackingNames::hideDone), [this] {
        if (auto* root = Hack ? scene().findById(Hack) : &gameObject()) scene().destroy(*root);
    });
    refreshPoints();
}

void HackSystem::refreshPoints() {
    if (auto* o = totalPointsText ? scene().findById(totalPointsText) : nullptr)
        if (auto* t = o->getComponent<engine::Text>())
            t->text = pointsText(HackingGlobal::CalculatePoints(client()));
}

void HackSystem::update() {
    const auto& s = core::GameData::statics(client());
    if (!s.ElectricityFailing && !s.TPFailing) return;
    for (auto id : btns)
        if (auto* o = scene().findById(id))
            if (auto* b = o->getComponent<engine::Button>()) b->interactable = false;
}

void HackSystem::hide(const char* clip) {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!clips || !clips->play(clip)) gameObject().sendMessage(std::string(HackingNames::hideDone));
}

void HackSystem::apagon() {
    if (HackingGlobal::CalculatePoints(client()) <= 0) return;
    HackingGlobal::ReducePoints(client(), HackPoints::One);
    HackingGlobal::HackElectricity(client(), false);
    refreshPoints();
    hide(HackingNames::hideClip.data());
}

void HackSystem::averiartp() {
    if (HackingGlobal::CalculatePoints(client()) < 2) return;
    HackingGlobal::ReducePoints(client(), HackPoints::Two);
    HackingGlobal::HackTP(client(), false);
    refreshPoints();
    hide(HackingNames::hideClip.data());
}

void HackSystem::DetectarDesertor() {
    if (HackingGlobal::CalculatePoints(client()) <= 0) return;
    // A tablet without the scanner list has nothing to open.
    auto* view = SecondView ? scene().findById(SecondView) : nullptr;
    if (!view) return;
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>()) clips->play(animView);
    view->setActive(true);
    HackingGlobal::ReducePoints(client(), HackPoints::Two);
    refreshPoints();
}

void HackSystem::Close() {
    hide(HackingNames::closeClip.data());
}

}  // namespace jelly::devices
