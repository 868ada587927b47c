#include "tasks/mini_game_screens.h"

#include "core/mini_game.h"
#include "platform/engine/screen_builder.h"
#include "tasks/minigames/cable_template.h"
#include "tasks/minigames/clean_template.h"
#include "tasks/minigames/code_panel_templates.h"
#include "tasks/minigames/crowbar_template.h"
#include "tasks/minigames/fuse_box_template.h"
#include "tasks/minigames/initialiser_template.h"
#include "tasks/minigames/microbe_template.h"
#include "tasks/minigames/stabiliser_template.h"

namespace jelly::tasks {

namespace {

struct ScreenRow {
    int miniGameId;
    engine::TemplateRegistry::Builder (*make)();
};
template <auto build>
engine::TemplateRegistry::Builder make() {
    return engine::TemplateRegistry::Builder(engine::screenTemplate(build));
}
using Id = core::SpecialTaskIds;
constexpr ScreenRow kScreens[] = {
    {1, &make<&CrowbarTemplate::build>},
    {2, &make<&CableTemplate::build>},
    {3, &make<&InitialiserTemplate::build>},
    {4, &make<&CodePanelTemplates::buildPassword>},
    {5, &make<&CodePanelTemplates::buildNumbers>},
    {6, &make<&StabiliserTemplate::build>},
    {7, &make<&MicrobeTemplate::build>},
    // "Oxigeno" is the clock panel.
    {8, &make<&CodePanelTemplates::buildClock>},
    // The two repair points: the fuse box and the dirty teleport panel.
    {Id::ElectricityRepair, &make<&FuseBoxTemplate::build>},
    {Id::TeleportRepair, &make<&CleanTemplate::build>},
};

constexpr const ScreenRow* rowFor(int id) {
    for (const auto& r : kScreens)
        if (r.miniGameId == id) return &r;
    return nullptr;
}

constexpr bool everyMiniGameHasOneScreen() {
    for (const auto& m : core::kMiniGames)
        if (!rowFor(m.id)) return false;
    for (const auto& r : kScreens)
        if (!core::findMiniGame(r.miniGameId)) return false;
    return std::size(kScreens) == core::kMiniGames.size();
}
static_assert(everyMiniGameHasOneScreen(), "a mini-game has no screen, or a screen has no mini-game row");

}  // namespace

engine::TemplateRegistry::Builder MiniGameScreens::builderFor(int miniGameId) {
    const auto* row = rowFor(miniGameId);
    return row ? row->make() : engine::TemplateRegistry::Builder();
}

}  // namespace jelly::tasks
