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

namespace {
// Above every screen of the lobby and the match, so the player reads it.
constexpr int kProblemDrawOrder = 90;
}  // namespace

void SaveLoadObject::start() {
    auto& c = client();
    ClientInventory::isMenu(c) = isMenu;
    auto& saveLoad = ClientInventory::of(c);
    saveLoad.Load(false);
    // A leave that the scene change cut short is counted here, after the file's record is in.
    ClientInventory::countConfirmedLeave(c);
    if (const std::string problem = saveLoad.takeProblem(); !problem.empty()) showProblem(problem);
}

void SaveLoadObject::showProblem(const std::string& text) {
    const engine::ScreenBuilder ui(scene());
    using engine::at;
    using engine::Theme;
    auto& window = ui.panel(nullptr, problemWindow, at({0, 0}, {760, 260}), Theme::window);
    window.getComponent<engine::RectTransform>()->drawOrder = kProblemDrawOrder;
    ui.text(&window, "InventoryProblemText", at({0, 30}, {700, 160}), text, Theme::FontSize::caption);
    auto& close = ui.button(&window, problemClose, at({0, -90}, {160, 56}), "OK", Theme::FontSize::small,
                            Theme::accent);
    engine::Scene* s = &scene();
    const engine::ObjectId id = window.id();
    close.addListener([s, id] {
        if (auto* w = s->findById(id)) s->destroy(*w);
    });
}

}  // namespace jelly::appearance
