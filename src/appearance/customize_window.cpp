#include "appearance/customize_window.h"

#include <functional>
#include <string>

#include "appearance/color_presets.h"
#include "appearance/colors.h"
#include "appearance/customize_character.h"
#include "appearance/hat_list.h"
#include "appearance/head_list.h"
#include "appearance/preview_character.h"
#include "appearance/preview_looks.h"
#include "appearance/sprite_group_tint.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::appearance {

namespace {

using engine::at;
using engine::Theme;
using Size = Theme::FontSize;

// The x of the first item in all three rows. Item n sits at kRowLeft + (n - 1) * step, so colour
// 11 is at -150 + 10 * 66 = 510 and hat 13 at -150 + 12 * 50 = 450.
constexpr float kRowLeft = -150;
// The step exceeds the side by 8, which is the gap between neighbouring colour buttons; the item
// rows below leave 4.
constexpr float kColorStep = 66, kColorSide = 58;
constexpr float kItemStep = 50, kItemSide = 46;
// Must stay within the head numbers Colors::cabezas knows (1..12), since a higher one would show
// the plain head's picture and ChangeHead would ignore its click.
constexpr int kHeads = 12;

}  // namespace

CustomizeWindowIds CustomizeWindow::build(engine::Scene& s, engine::GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    CustomizeWindowIds ids;
    auto& root = ui.cover(parent, "CustomizeWindow", Theme::backdrop, engine::ScreenLayer::CustomizeWindow);
    root.setTag(CustomizeCharacter::tag);
    auto& window = ui.panel(&root, "CustomizePanel", at({0, 0}, {1120, 600}), Theme::window);
    ui.boldText(&window, "CustomizeTitle", at({0, 255}, {600, 60}),
                s.client().localization().pick("YOUR JELLY", "TU GELATINA"), Size::subtitle);
    auto& preview = PreviewCharacter::build(ui, window, "CustomizePreview", at({-400, -10}, {220, 220}));
    preview.storesChoice = true;

    auto& look = root.addComponent<CustomizeCharacter>();
    look.window = root.id();
    look.previewObject = preview.gameObject().id();
    CustomizeCharacter* character = &look;

    auto caption = [&](const char* name, float y, const char* en, const char* es) {
        auto& t = ui.text(&window, name, at({kRowLeft + 150, y}, {400, 30}),
                          s.client().localization().pick(en, es), Size::caption, Theme::mutedInk);
        t.align = engine::Text::Align::Left;
    };
    caption("ColorCaption", 200, "COLOUR", "COLOR");
    caption("HatCaption", 80, "HAT", "SOMBRERO");
    caption("HeadCaption", -60, "HEAD", "CABEZA");

    for (int c = Colors::firstColor; c <= Colors::lastColor; ++c) {
        auto& b = ui.imageButton(
            &window, colorButton(c),
            at({kRowLeft + static_cast<float>(c - 1) * kColorStep, 150}, {kColorSide, kColorSide}),
            "jelly_body", engine::Color{});
        auto& tint = b.gameObject().addComponent<SpriteGroupTint>();
        if (const auto* preset = ColorPresets::presetFor(s.client(), c)) tint.changeColor(*preset);
        b.addListener([character, c] { character->pickColor(c); });
        look.colorButtons.push_back(b.gameObject().id());
        look.colorButtonImages.push_back(b.gameObject().id());
        ids.colorButtons.push_back(b.gameObject().id());
    }

    // The lists are built inactive: their items are judged against the inventory when each list first shows.
    auto list = [&](const char* name, float y, int count, const std::string& prefix,
                    const std::function<std::string(int)>& sprite, bool withBody,
                    void (CustomizeCharacter::*pick)(int)) -> engine::GameObject& {
        auto& content = ui.node(&window, name, at({0, y}, {1100, 60}));
        content.setActive(false);
        for (int n = 1; n <= count; ++n) {
            auto& item =
                ui.node(&content, std::to_string(n),
                        at({kRowLeft + static_cast<float>(n - 1) * kItemStep, 0}, {kItemSide, kItemSide}));
            item.setActive(false);
            auto& b = ui.imageButton(&item, prefix + std::to_string(n), at({0, 0}, {kItemSide, kItemSide}),
                                     withBody ? "jelly_body" : sprite(n), engine::Color{});
            // A head is drawn on a plain jelly, as it is worn.
            if (withBody) {
                auto& worn = ui.image(&b.gameObject(), prefix + "Look" + std::to_string(n),
                                      at({0, 0}, {kItemSide, kItemSide}), sprite(n), engine::Color{});
                worn.getComponent<engine::Image>()->raycastTarget = false;
            }
            b.addListener([character, pick, n] { (character->*pick)(n); });
        }
        return content;
    };
    auto& hats = list(
        "contentHats", 30, Colors::lastHat, "HatButton_", [](int n) { return Colors::hatPicture(n, 0); },
        false, &CustomizeCharacter::pickHat);
    hats.addComponent<HatList>().buttonPrefix = "HatButton_";
    auto& heads = list(
        "contentHeads", -110, kHeads, "HeadButton_",
        [](int n) { return "Blue Head/" + std::string(Colors::headLabel(n).value_or("normal")); }, true,
        &CustomizeCharacter::pickHead);
    heads.addComponent<HeadList>().buttonPrefix = "HeadButton_";
    look.contentHats = hats.id();
    look.contentHeads = heads.id();
    ids.contentHats = hats.id();
    ids.contentHeads = heads.id();

    auto& close = ui.button(&window, closeName, engine::anchored({1, 1}, {-40, -40}, Theme::closeButton), "X",
                            Size::large, Theme::danger);
    close.addListener([character] { character->closeWindow(); });
    ids.close = close.gameObject().id();
    hats.setActive(true);
    heads.setActive(true);
    ids.root = root.id();
    ids.preview = preview.gameObject().id();
    return ids;
}

void CustomizeWindow::registerTemplate(engine::TemplateRegistry& templates) {
    // Wraps build so the window can be created through the registry; the returned ids are the same
    // ones a direct caller gets.
    templates.add(templateName, engine::screenTemplate([](engine::Scene& s, engine::GameObject* parent) {
                      return build(s, parent);
                  }));
}

}  // namespace jelly::appearance
