#include "content/passage_scene.h"

#include <string>

#include "core/layers.h"
#include "core/match_scenes.h"
#include "core/show_interstitial.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::content {

namespace {

engine::GameObject& panel(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                          engine::Vec2 offset, engine::Vec2 size) {
    auto& o = s.createObject(name, parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    o.setLayer(core::Layers::UI);
    return o;
}

}  // namespace

void PassageScene::build(engine::Scene& s) {
    auto& bg = panel(s, "Background", nullptr, {0, 0}, {1280, 720});
    bg.addComponent<engine::Image>("panel", engine::Color{0.05f, 0.06f, 0.1f, 1});

    auto& waiting = panel(s, "WaitingText", nullptr, {0, 40}, {900, 80});
    waiting.addComponent<engine::Text>("NEXT ROUND...", 40.0f).bold = true;
    waiting.setActive(false);

    auto& exit = panel(s, "ExitNowButton", nullptr, {0, -120}, {260, 90});
    exit.addComponent<engine::Image>("button", engine::Color{0.7f, 0.2f, 0.2f, 0.9f});
    auto& button = exit.addComponent<engine::Button>();
    button.interactable = false;
    panel(s, "ExitNowButtonText", &exit, {0, 0}, {240, 60}).addComponent<engine::Text>("EXIT", 30.0f);
    exit.setActive(false);

    auto& passage = s.createObject("ShowInterstitial").addComponent<core::ShowInterstitial>();
    passage.ExitNowButton = exit.id();
    passage.WaitingText = waiting.id();
    passage.btnExit = exit.id();
    button.addListener([&passage] { passage.ExitRoom(); });
}

void PassageScene::registerWith(engine::Client& client) {
    client.registerScene(core::MatchScenes::passageIndex, std::string(core::MatchScenes::passage),
                         [](engine::Scene& s) { build(s); });
}

}  // namespace jelly::content
