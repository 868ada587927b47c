#include "content/result_screens.h"

#include <string>

#include "content/content_tunables.h"
#include "core/core_tunables.h"
#include "core/layers.h"
#include "core/set_color_win.h"
#include "core/win_canvas_script.h"
#include "core/win_lose_bg.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

GameObject& panel(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                  Vec2 size) {
    auto& o = s.createObject(name, parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    o.setLayer(core::Layers::UI);
    return o;
}

// One player's place: the preview character and the name under it, shown when the slot starts.
void slot(Scene& s, GameObject& root, const std::string& name, Vec2 offset, Color frame) {
    auto& o = panel(s, name, &root, {0.5f, 0.5f}, offset, {110, 150});
    o.addComponent<engine::Image>("panel", frame);
    auto& preview = panel(s, "Preview", &o, {0.5f, 0.5f}, {0, 15}, {90, 90});
    preview.addComponent<engine::Image>("jelly_body");
    auto& label = panel(s, "Name", &o, {0.5f, 0.5f}, {0, -55}, {110, 30});
    label.addComponent<engine::Text>("", 16.0f).bold = true;
    label.setActive(false);
    auto& look = o.addComponent<core::SET_COLOR_WIN>();
    look.myColorMenu = preview.id();
    look.nameText = label.id();
}

GameObject& buildScreen(Scene& s, GameObject* parent, const std::string& name, const std::string& title,
                        Color tint) {
    auto& root = panel(s, name, parent, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    root.getComponent<engine::RectTransform>()->drawOrder = ContentTunables::resultScreenOrder;
    root.addComponent<engine::SoundSource>();
    root.addComponent<core::WIN_CANVAS_SCRIPT>();

    auto& bg = panel(s, "BG", &root, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    bg.addComponent<engine::Image>("panel", tint);
    auto& heading = panel(s, "Title", &root, {0.5f, 0.5f}, {0, 280}, {900, 80});
    heading.addComponent<engine::Text>(title, 56.0f).bold = true;
    heading.setActive(false);
    bg.addComponent<core::WIN_LOSE_BG>().screenToShow = heading.id();
    auto& clips = bg.addComponent<engine::ClipPlayer>();
    clips.addClip({"show",
                   ContentTunables::resultRevealClip,
                   false,
                   {{ContentTunables::resultRevealAt, "onEventShow"}},
                   {}});
    clips.setPlayOnStart("show");

    const float step = ContentTunables::resultSlotStep;
    for (int k = 1; k <= core::CoreTunables::deserterSlots; ++k)
        slot(s, root, "Desertor_" + std::to_string(k), {(static_cast<float>(k) - 2) * step, 120},
             Color{0.5f, 0.15f, 0.15f, 0.9f});
    for (int k = 1; k <= core::CoreTunables::characterSlots; ++k)
        slot(s, root, "Character_" + std::to_string(k), {(static_cast<float>(k) - 5) * step, -120},
             Color{0.15f, 0.25f, 0.45f, 0.9f});
    return root;
}

}  // namespace

void ResultScreens::registerAll(engine::TemplateRegistry& templates) {
    templates.add("WIN_SCREEN", [](Scene& s, GameObject* parent) -> GameObject& {
        return buildScreen(s, parent, "WIN_SCREEN", "INNOCENTS WIN", Color{0.08f, 0.25f, 0.15f, 0.95f});
    });
    templates.add("LOSE_SCREEN", [](Scene& s, GameObject* parent) -> GameObject& {
        return buildScreen(s, parent, "LOSE_SCREEN", "IMPOSTORS WIN", Color{0.3f, 0.06f, 0.06f, 0.95f});
    });
}

}  // namespace jelly::content
