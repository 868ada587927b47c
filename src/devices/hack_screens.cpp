#include "devices/hack_screens.h"

#include <string>

#include "core/game_data.h"
#include "core/sabotage.h"
#include "core/screen_guards.h"
#include "devices/hack_button.h"
#include "devices/hack_tablet.h"
#include "devices/hacking.h"
#include "devices/hacking_names.h"
#include "devices/hacking_tunables.h"
#include "devices/repair_pointer.h"
#include "devices/scanner_screens.h"
#include "devices/siren_light.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::devices {

namespace {

using engine::at;
using engine::ScreenLayer;
using engine::Theme;
using N = HackingNames;
using Size = Theme::FontSize;

// The siren's red glow at the screen's edges, light enough to play through.
constexpr engine::Color kSirenWash{0.95f, 0.1f, 0.1f, 0.3f};
constexpr engine::Color kAlert{0.95f, 0.15f, 0.1f, 1};
constexpr engine::Color kWarning{0.55f, 0.08f, 0.08f, 0.88f};

}  // namespace

HackTabletScreen HackScreens::buildTablet(engine::Scene& s, engine::GameObject* parent, bool detective) {
    const engine::ScreenBuilder ui(s);
    auto& root = ui.cover(parent, N::hackRoot, Theme::backdrop, ScreenLayer::HackTablet);
    // A screen guard: while the tablet is open the hack control opens no second one, and a meeting closes it.
    root.setTag(std::string(core::ScreenTags::Task));
    auto& clips = root.addComponent<engine::ClipPlayer>();
    for (auto clip : {N::hideClip, N::closeClip})
        clips.addClip({std::string(clip), HackingTunables::tabletHide, false, {}, std::string(N::hideDone)});
    auto& hack = root.addComponent<HackTablet>();
    hack.tabletRoot = root.id();
    HackTabletScreen ids{root.id(), {}, {}, {}, {}, {}, {}};
    auto& win = ui.panel(&root, "HackWindow", at({0, 0}, {620, 380}), Theme::window);
    ids.window = win.id();
    ui.boldText(&win, "HackTitle", at({0, 150}, {560, 50}), detective ? "DETECTIVE TABLET" : "HACK TABLET",
                Size::subtitle);
    auto& points = ui.text(&win, std::string(N::pointsText), at({0, 95}, {560, 40}), "", Size::body);
    hack.totalPointsText = ids.points = points.gameObject().id();
    auto& loc = s.client().localization();
    if (detective) {
        auto& scan =
            ui.button(&win, N::openScannerButton, at({0, -20}, {520, 100}),
                      loc.pick("SCAN A PLAYER (1)", "ESCANEAR (1)"), Size::control, Theme::secondary);
        scan.addListener([&hack] { hack.openScanner(); });
        ids.openScanner = scan.gameObject().id();
        hack.sabotageButtons.push_back(ids.openScanner);
        // The scanner list is the tablet's second view, which the control opens.
        hack.scannerView = ScannerScreens::buildList(s, win, root).root;
    } else {
        auto& cut =
            ui.button(&win, N::cutLightsButton, at({0, 5}, {540, 90}),
                      loc.pick("CUT THE LIGHTS (1 point)", "APAGÓN (1 punto)"), Size::control, Theme::danger);
        cut.addListener([&hack] { hack.buySabotage(core::SabotageKind::Lights); });
        auto& tp = ui.button(&win, N::breakTeleportButton, at({0, -105}, {540, 90}),
                             loc.pick("BREAK THE TELEPORT (2 points)", "AVERIAR TELEPORT (2 puntos)"),
                             Size::control, Theme::danger);
        tp.addListener([&hack] { hack.buySabotage(core::SabotageKind::TeleportSystem); });
        ids.cutLights = cut.gameObject().id();
        ids.breakTeleport = tp.gameObject().id();
        hack.sabotageButtons = {ids.cutLights, ids.breakTeleport};
    }
    auto& close =
        ui.button(&win, N::closeButton, at({282, 162}, Theme::closeButton), "X", Size::body, Theme::danger);
    close.addListener([&hack] { hack.closeTablet(); });
    ids.close = close.gameObject().id();
    return ids;
}

RepairPointerScreen HackScreens::buildPointer(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& root = ui.screen(parent, N::pointerScreen, ScreenLayer::RepairPointer);
    RepairPointerScreen ids{root.id(), {}, {}, {}, {}, {}};
    auto& warning =
        ui.panel(&root, N::warningPanel, engine::anchored({0.5f, 1}, {0, -112}, {640, 54}), kWarning);
    ids.warningPanel = warning.id();
    for (const auto& row : core::kSabotages)
        ids.warnings[static_cast<std::size_t>(row.kind)] =
            ui.boldText(&warning, row.warning, at({0, 0}, {620, 48}), "", Size::small).gameObject().id();
    // Placed by its anchored position from the canvas's lower-left corner, in canvas pixels.
    auto& pointer = ui.node(&root, N::pointer, engine::anchored({0, 0}, {0, 0}, {64, 64}));
    ids.pointer = pointer.id();
    ids.arrow = ui.image(&pointer, N::arrow, at({0, 0}, {64, 64}), "pointer_arrow", Theme::highlight).id();
    ids.cross = ui.image(&pointer, N::cross, at({0, 0}, {56, 56}), "pointer_cross", Theme::highlight).id();
    for (auto id : {ids.arrow, ids.cross})
        s.findById(id)->getComponent<engine::Image>()->raycastTarget = false;
    auto& quest = root.addComponent<RepairPointer>();
    quest.warningPanel = ids.warningPanel;
    quest.warnings = ids.warnings;
    quest.pointer = ids.pointer;
    quest.arrow = ids.arrow;
    quest.crossSprite = ids.cross;
    return ids;
}

void HackScreens::registerTemplates(engine::TemplateRegistry& templates) {
    templates.add(std::string(N::deserterTabletTemplate),
                  engine::screenTemplate(
                      [](engine::Scene& s, engine::GameObject* p) { return buildTablet(s, p, false); }));
    templates.add(std::string(N::detectiveTabletTemplate),
                  engine::screenTemplate(
                      [](engine::Scene& s, engine::GameObject* p) { return buildTablet(s, p, true); }));
}

void HackScreens::installScene(engine::Scene& scene) {
    buildPointer(scene, nullptr);
    if (auto* siren = scene.findWithTag(std::string(N::siren))) {
        siren->setLayer(engine::ScreenBuilder::kUiLayer);
        auto& rt = siren->addComponent<engine::RectTransform>();
        rt.fill();
        rt.drawOrder = engine::drawOrderOf(ScreenLayer::Siren);
        auto& wash = siren->addComponent<engine::Image>("siren", kSirenWash);
        wash.raycastTarget = false;
        wash.setEnabled(false);
        siren->addComponent<engine::ClipPlayer>().addClip(
            {std::string(N::sirenClip), HackingTunables::sirenCycle, true, {}, {}});
        siren->addComponent<engine::SoundSource>(std::string(N::sirenSound), true);
        siren->addComponent<SirenLight>().peak = kSirenWash.a;
    }
    // A broken spot shows on the map: its "Active_OUT" marker glows red while the sabotage lasts.
    for (const auto& row : core::kSabotages)
        if (auto* spot = scene.findWithTag(std::string(row.repairSpot)))
            if (auto* out = spot->findChild(std::string(N::activeOut))) {
                auto& look = out->addComponent<engine::SpriteRenderer>("repair_alert", kAlert,
                                                                       engine::Vec2{2.4f, 2.4f});
                look.sortingOrder = -1;  // under the station and the avatars
                out->setPosition(spot->position());
            }
    const auto& s = core::GameData::statics(scene.client());
    if (auto* control = s.hackControl ? scene.findById(s.hackControl) : nullptr) {
        auto& button = control->addComponent<HackButton>();
        button.deserterTabletTemplate = std::string(N::deserterTabletTemplate);
        button.detectiveTabletTemplate = std::string(N::detectiveTabletTemplate);
    }
}

void installHacking(engine::Client& client) {
    Hacking::install(client);
    HackScreens::registerTemplates(client.templates());
}

}  // namespace jelly::devices
