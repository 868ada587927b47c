#include "devices/hack_tablet.h"

#include "core/game_data.h"
#include "core/hack_points.h"
#include "core/sabotage.h"
#include "devices/hacking.h"
#include "devices/hacking_names.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::devices {

using core::HackPoints;

std::string HackTablet::pointsText(int points) {
    // Spanish in every language, as the tablet has always shown it.
    return "Tienes: <b><color=orange> " + std::to_string(points) + " puntos </color></b>";
}

void HackTablet::start() {
    onMessage(std::string(HackingNames::hideDone), [this] {
        if (auto* root = tabletRoot ? scene().findById(tabletRoot) : &gameObject()) scene().destroy(*root);
    });
    refreshPoints();
}

void HackTablet::refreshPoints() {
    if (auto* o = totalPointsText ? scene().findById(totalPointsText) : nullptr)
        if (auto* t = o->getComponent<engine::Text>()) t->text = pointsText(Hacking::pointCount(client()));
}

void HackTablet::update() {
    const auto& s = core::GameData::statics(client());
    if (!core::Sabotage::anyOn(s)) return;
    for (auto id : sabotageButtons)
        if (auto* o = scene().findById(id))
            if (auto* b = o->getComponent<engine::Button>()) b->interactable = false;
}

void HackTablet::hide(const char* clip) {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!clips || !clips->play(clip)) gameObject().sendMessage(std::string(HackingNames::hideDone));
}

void HackTablet::buySabotage(core::SabotageKind kind) {
    const auto& row = core::Sabotage::of(kind);
    if (Hacking::pointCount(client()) < HackPoints::count(row.price)) return;
    Hacking::spendPoints(client(), row.price);
    Hacking::startSabotage(client(), kind, false);
    refreshPoints();
    hide(HackingNames::hideClip.data());
}

void HackTablet::openScanner() {
    if (Hacking::pointCount(client()) <= 0) return;
    // A tablet without the scanner list has nothing to open.
    auto* view = scannerView ? scene().findById(scannerView) : nullptr;
    if (!view) return;
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>()) clips->play(animView);
    view->setActive(true);
    Hacking::spendPoints(client(), HackPoints::Two);
    refreshPoints();
}

void HackTablet::closeTablet() {
    hide(HackingNames::closeClip.data());
}

}  // namespace jelly::devices
