#include "appearance/save_load_object.h"

#include <string>

#include "appearance/client_inventory.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/text.h"

namespace jelly::appearance {

void SaveLoadObject::start() {
    auto& c = client();
    ClientInventory::isMenu(c) = isMenu;
    auto& saveLoad = ClientInventory::of(c);
    saveLoad.load(false);
    // A leave that the scene change cut short is counted here, after the file's record is in.
    ClientInventory::countConfirmedLeave(c);
    if (!saveLoad.takeProblem().empty()) {
        const std::string file = saveLoad.file().string();
        showProblem(c.localization().pick(
            "Your inventory file " + file +
                " cannot be read (check its permissions). The game goes on, but nothing is saved to it until "
                "the next start.",
            "No se puede leer tu archivo de inventario " + file +
                " (revisa sus permisos). El juego sigue, pero no se guarda nada en él hasta el próximo "
                "inicio."));
    }
}

void SaveLoadObject::showProblem(const std::string& text) {
    const engine::ScreenBuilder ui(scene());
    using engine::at;
    using engine::Theme;
    auto& window = ui.cover(nullptr, problemWindow, Theme::backdrop, engine::ScreenLayer::InventoryProblem);
    auto& panel = ui.panel(&window, "InventoryProblemPanel", at({0, 0}, {760, 260}), Theme::window);
    ui.text(&panel, "InventoryProblemText", at({0, 30}, {700, 160}), text, Theme::FontSize::caption);
    auto& close = ui.button(&window, problemClose, at({0, -90}, {160, 56}), "OK", Theme::FontSize::small,
                            Theme::accent);
    engine::Scene* s = &scene();
    const engine::ObjectId id = window.id();
    close.addListener([s, id] {
        if (auto* w = s->findById(id)) s->destroy(*w);
    });
}

}  // namespace jelly::appearance
