#include "content/passage_scene.h"

#include <string>

#include "core/match_scenes.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/text.h"
#include "round/round_passage.h"

namespace jelly::content {

PassageScreen PassageScene::build(engine::Scene& s) {
    using engine::at;
    using engine::Theme;
    const engine::ScreenBuilder ui(s);
    auto& bg = ui.panel(nullptr, "Background", at({0, 0}, {1280, 720}), Theme::night);

    auto& waiting = ui.boldText(nullptr, "WaitingText", at({0, 40}, {900, 80}), "NEXT ROUND...",
                                Theme::FontSize::subtitle)
                        .gameObject();
    waiting.setActive(false);

    auto& button =
        ui.imageButton(nullptr, "ExitNowButton", at({0, -120}, {260, 90}), "button", Theme::danger);
    auto& exit = button.gameObject();
    button.interactable = false;
    auto& caption = ui.text(&exit, "ExitNowButtonText", at({0, 0}, {240, 60}), "EXIT", Theme::FontSize::body);
    exit.setActive(false);

    auto& passage = s.createObject("ShowInterstitial").addComponent<round::RoundPassage>();
    passage.exitNowButton = exit.id();
    passage.waitingText = waiting.id();
    passage.exitButton = exit.id();
    button.addListener([&passage] { passage.leaveForLobby(); });
    return {bg.id(), waiting.id(), exit.id(), caption.gameObject().id(), passage.gameObject().id()};
}

void PassageScene::registerWith(engine::Client& client) {
    client.registerScene(core::MatchScenes::passageIndex, std::string(core::MatchScenes::passage),
                         [](engine::Scene& s) { build(s); });
}

}  // namespace jelly::content
