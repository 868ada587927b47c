#include "devices/scanner_screens.h"

#include <string>

#include "devices/scan_display.h"
#include "devices/scanner_list.h"
#include "devices/scanner_names.h"
#include "devices/scanner_range.h"
#include "devices/scanner_tunables.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::devices {

namespace {

using engine::anchored;
using engine::at;
using engine::Theme;
using N = ScannerNames;
using Size = Theme::FontSize;

constexpr engine::Vec2 kListSize{560, 250};
// The second view hides the first one under it entirely.
constexpr engine::Color kListBack{Theme::window.r, Theme::window.g, Theme::window.b, 1};
// The height is the one the ScrollView gets in buildList, so rows and scrolling agree.
constexpr engine::Vec2 kRowSize{560, ScannerTunables::rowHeight};

}  // namespace

ScannerListScreen ScannerScreens::buildList(engine::Scene& s, engine::GameObject& window,
                                            engine::GameObject& tablet) {
    const engine::ScreenBuilder ui(s);
    auto& loc = s.client().localization();
    // The second view covers the tablet's first one.
    auto& root = ui.panel(&window, N::list, at({0, 0}, {620, 380}), kListBack);
    root.setTag(std::string(N::detectorTag));
    ui.boldText(&root, "ScannerTitle", at({0, 150}, {520, 50}), "SCANNER", Size::subtitle);
    auto& scroll = ui.panel(&root, N::scrollScan, at({0, -38}, kListSize), Theme::inset);
    // Above the list and going with it when a scan starts.
    ui.text(&scroll, "ScannerHint", at({0, 150}, {520, 30}), loc.pick("Players near you", "Jugadores cerca"),
            Size::small, Theme::mutedInk);
    auto& viewport = ui.node(&scroll, N::viewport, at({0, 0}, kListSize));
    auto& content = ui.node(&viewport, N::content, at({0, 0}, kListSize));
    auto& rows = viewport.addComponent<engine::ScrollView>();
    rows.content = &content;
    rows.rowHeight = ScannerTunables::rowHeight;
    auto& display = ui.boldText(&root, N::display, at({0, -30}, {540, 240}), "", Size::large);
    auto& scan = display.gameObject().addComponent<ScanDisplay>();
    scan.animation = tablet.id();
    scan.scanning = std::string(N::scanningSound);
    scan.scanned = std::string(N::scannedSound);
    display.gameObject().addComponent<engine::SoundSource>(std::string(N::scanningSound));
    display.gameObject().setActive(false);
    auto& use = root.addComponent<ScannerList>();
    use.scrollArea = scroll.id();
    use.content = content.id();
    use.scanning = display.gameObject().id();
    use.rowTemplate = std::string(N::rowTemplate);
    // The tablet's view clip: nothing moves but the list coming up.
    if (auto* clips = tablet.getComponent<engine::ClipPlayer>())
        clips->addClip({std::string(N::viewClip), 0.2, false, {}, {}});
    root.setActive(false);
    return {root.id(), scroll.id(), viewport.id(), content.id(), display.gameObject().id()};
}

// With places taken as centres, the parts fit side by side in the 560 wide row: image 17 to 67,
// name 82 to 382, button 408 to 548.
ScannerRowScreen ScannerScreens::buildRow(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& row = ui.panel(parent, N::rowTemplate, at({0, 0}, kRowSize), Theme::crewSlot);
    row.addComponent<engine::Button>();
    auto& face = ui.image(&row, N::rowImage, anchored({0, 0.5f}, {42, 0}, {50, 50}), "jelly", Theme::ink);
    // Keeps the picture from catching a press meant for the row beneath it.
    face.getComponent<engine::Image>()->raycastTarget = false;
    auto& name = ui.text(&row, N::rowName, anchored({0, 0.5f}, {232, 0}, {300, 44}), "", Size::body);
    name.align = engine::Text::Align::Left;
    // What the player presses; the press belongs to the row, which holds the button.
    auto& press = ui.panel(&row, N::rowButton, anchored({1, 0.5f}, {-82, 0}, {140, 48}), Theme::accent);
    ui.boldText(&press, "ButtonText", at({0, 0}, {130, 40}),
                s.client().localization().pick("SCAN", "ESCANEAR"), Size::small);
    return {row.id(), face.id(), name.gameObject().id(), press.id()};
}

// The key must equal the rowTemplate name given to ScannerUse, or its rows cannot be found.
void ScannerScreens::registerTemplates(engine::TemplateRegistry& templates) {
    templates.add(
        std::string(N::rowTemplate),
        engine::screenTemplate([](engine::Scene& s, engine::GameObject* p) { return buildRow(s, p); }));
}

void ScannerScreens::installRange(engine::GameObject& avatar) {
    auto& range = avatar.scene().createObject(std::string(N::range), &avatar);
    range.addComponent<ScannerRange>().size = ScannerTunables::rangeSize;
}

}  // namespace jelly::devices
