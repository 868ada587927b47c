#include "content/result_screens.h"

#include <string>

#include "appearance/preview_character.h"
#include "appearance/preview_looks.h"
#include "appearance/save_load_object.h"
#include "content/content_tunables.h"
#include "core/core_tunables.h"
#include "core/result_ambience.h"
#include "core/result_background.h"
#include "core/result_slot.h"
#include "core/round_end.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::content {

namespace {

using engine::at;
using engine::GameObject;
using engine::Scene;
using engine::Theme;
using engine::Vec2;

// One player's place: the preview character and the name under it, shown when the slot starts.
engine::ObjectId slot(const engine::ScreenBuilder& ui, GameObject& root, const std::string& name, Vec2 offset,
                      engine::Color frame) {
    auto& o = ui.panel(&root, name, at(offset, {110, 150}), frame);
    auto& preview = appearance::PreviewCharacter::build(ui, o, "Preview", at({0, 15}, {90, 90}));
    auto& label = ui.boldText(&o, "Name", at({0, -55}, {110, 30}), "", Theme::FontSize::tiny).gameObject();
    label.setActive(false);
    auto& look = o.addComponent<core::ResultSlot>();
    look.colorMenu = preview.gameObject().id();
    look.nameText = label.id();
    Scene* scene = &ui.scene();
    const engine::ObjectId previewId = preview.gameObject().id();
    // The slot draws its player in colour, hat and head on the preview character.
    look.showLook = [scene, previewId](int colour, int hat, int head) {
        auto* p = scene->findById(previewId);
        if (auto* menu = p ? p->getComponent<appearance::PreviewLooks>() : nullptr)
            menu->showLook(colour, hat, head);
    };
    return o.id();
}

}  // namespace

ResultScreen ResultScreens::build(Scene& s, GameObject* parent, const std::string& name,
                                  const std::string& title, engine::Color tint) {
    const engine::ScreenBuilder ui(s);
    ResultScreen ids;
    auto& root = ui.node(parent, name, at({0, 0}, {1280, 720}));
    root.getComponent<engine::RectTransform>()->drawOrder =
        engine::drawOrderOf(engine::ScreenLayer::ResultScreen);
    root.addComponent<engine::SoundSource>();
    root.addComponent<core::ResultAmbience>();
    // The round's end reads the inventory record again.
    root.addComponent<appearance::SaveLoadObject>(false);

    auto& bg = ui.panel(&root, "BG", at({0, 0}, {1280, 720}), tint);
    auto& heading =
        ui.boldText(&root, "Title", at({0, 280}, {900, 80}), title, Theme::FontSize::heading).gameObject();
    heading.setActive(false);
    bg.addComponent<core::ResultBackground>().screenToShow = heading.id();
    auto& clips = bg.addComponent<engine::ClipPlayer>();
    clips.addClip({"show",
                   ContentTunables::resultRevealClip,
                   false,
                   {{ContentTunables::resultRevealAt, "onEventShow"}},
                   {}});
    clips.setPlayOnStart("show");
    // Why the round ended, under the title; the round's end writes it.
    ui.text(&heading, std::string(core::RoundEnd::reasonText), at({0, -62}, {1000, 50}), "",
            Theme::FontSize::large, Theme::mutedInk);
    ids.root = root.id();
    ids.background = bg.id();
    ids.title = heading.id();

    const float step = ContentTunables::resultSlotStep;
    for (int k = 1; k <= core::CoreTunables::deserterSlots; ++k)
        ids.deserterSlots.push_back(slot(ui, root, "Desertor_" + std::to_string(k),
                                         {(static_cast<float>(k) - 2) * step, 120}, Theme::deserterCard));
    for (int k = 1; k <= core::CoreTunables::characterSlots; ++k)
        ids.characterSlots.push_back(slot(ui, root, "Character_" + std::to_string(k),
                                          {(static_cast<float>(k) - 5) * step, -120}, Theme::crewSlot));
    return ids;
}

void ResultScreens::registerAll(engine::TemplateRegistry& templates) {
    // The text serves twice, as the template's key and as the name of the built root object, so
    // both have to stay the same.
    templates.add("WIN_SCREEN", engine::screenTemplate([](Scene& s, GameObject* parent) {
                      return build(s, parent, "WIN_SCREEN", "INNOCENTS WIN", Theme::winBackground);
                  }));
    templates.add("LOSE_SCREEN", engine::screenTemplate([](Scene& s, GameObject* parent) {
                      return build(s, parent, "LOSE_SCREEN", "IMPOSTORS WIN", Theme::loseBackground);
                  }));
}

}  // namespace jelly::content
