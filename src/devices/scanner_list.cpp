#include "devices/scanner_list.h"

#include "appearance/colors.h"
#include "appearance/portrait_tint.h"
#include "core/game_data.h"
#include "devices/scan_display.h"
#include "devices/scanner_names.h"
#include "devices/scanner_screen_ids.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::devices {

namespace {

using N = ScannerNames;

engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}

}  // namespace

engine::GameObject* ScannerList::row(std::int32_t viewID) const {
    auto* rows = byId(scene(), content);
    if (!rows) return nullptr;
    const std::string name = std::to_string(viewID);
    for (auto* r : rows->children())
        if (r->name() == name && !r->isBeingDestroyed()) return r;
    return nullptr;
}

void ScannerList::addRow(std::int32_t viewID) {
    auto* rows = byId(scene(), content);
    if (!rows || row(viewID)) return;
    auto* session = session::GameSession::of(client());
    auto* view = session ? session->view(viewID) : nullptr;
    const auto* player = view ? session->network().player(view->creatorActor()) : nullptr;
    // Somebody whose player this client does not know cannot be named or scanned.
    if (!player) return;
    const auto& prefab = client().state().get<ScannerScreenIds>().rowTemplate;
    auto* r = scene().instantiate(prefab.empty() ? rowTemplate : prefab, {}, 0, rows);
    if (!r) {
        client().log().warning("The scanner has no row template \"" + prefab + "\"; nobody is listed");
        return;
    }
    r->setName(std::to_string(viewID));
    if (auto* image = r->findChild(std::string(N::rowImage))) {
        const auto colour = protocol::intProperty(*player, protocol::PlayerKeys::MyColor);
        const auto colourName = colour ? appearance::Colors::color(*colour) : std::nullopt;
        if (auto* picture = image->getComponent<engine::Image>(); picture && colourName)
            picture->sprite = "Colores/Slime/" + std::string(*colourName) + "/Cabeza";
        // The drawn head takes the player's colour from the same preset as every other face on the screens.
        if (colour) appearance::PortraitTint::tintPortrait(client(), *colour, *image);
    }
    if (auto* name = r->findChild(std::string(N::rowName)))
        if (auto* t = name->getComponent<engine::Text>()) t->text = engine::Text::literal(player->nickname);
    // Controls are pressed by name, and every row has a part named "Button": the row, named with its id,
    // holds the button, and its "Button" part is what the player sees to press.
    if (auto* b = r->getComponent<engine::Button>()) b->addListener([this, viewID] { scanPlayer(viewID); });
}

void ScannerList::removeRow(std::int32_t viewID) {
    if (auto* r = row(viewID)) scene().destroy(*r);
}

void ScannerList::scanPlayer(std::int32_t viewID) {
    auto* display = byId(scene(), scanning);
    if (!display) return;
    display->setActive(true);
    if (auto* scan = display->getComponent<devices::ScanDisplay>())
        scan->startRoutine("Scan", scan->runScan(viewID));
    if (auto* list = byId(scene(), scrollArea)) list->setActive(false);
}

}  // namespace jelly::devices
