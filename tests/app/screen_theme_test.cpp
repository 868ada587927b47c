#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/render/screenshot.h"
#include "content/game_setup.h"
#include "content/passage_scene.h"
#include "content/scene_names.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/lobby_scenes.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/text.h"
#include "platform/engine/theme.h"
#include "tasks/task_names.h"

namespace jelly::app {
namespace {

using engine::Color;
using engine::GameObject;

// Every screen built from the theme: each is drawn on its own, and every text on it must stand out from the
// panel it is drawn on, so a theme colour that makes a screen unreadable is caught here.
class ScreenTheme : public ::testing::Test {
  protected:
    static constexpr int kGallery = 90;

    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("jelly-theme-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        engine::ClientConfig config;
        config.name = "theme";
        config.folders = engine::Folders::under(root_);
        config.echo = nullptr;
        client_ = std::make_unique<engine::Client>(config);
        ASSERT_EQ(content::installGame(*client_), "");
        client_->registerScene(kGallery, "Gallery", [](engine::Scene&) {});
        client_->loadScene(kGallery);
    }
    void TearDown() override {
        client_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Relative luminance of a colour laid over the dark world behind every screen.
    static double luminance(Color c) {
        auto channel = [&](float v) {
            double x = v * c.a + engine::Theme::night.r * (1 - c.a);
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    }
    static double contrast(Color a, Color b) {
        double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    // The colour under a text: the nearest image on the text's object or above it.
    static const engine::Image* surfaceOf(const GameObject& o) {
        for (const GameObject* at = &o; at; at = at->parent())
            if (auto* image = at->getComponent<engine::Image>(); image && image->color.a > 0.3f) return image;
        return nullptr;
    }
    // Every text of a screen that a player reads on a surface, shown or not yet shown, and every screen
    // object that is not on the UI layer (made without the screen builder).
    static void check(const GameObject& o, std::vector<std::string>& unreadable,
                      std::vector<std::string>& offLayer) {
        if (o.getComponent<engine::RectTransform>() && o.layer() != engine::ScreenBuilder::kUiLayer)
            offLayer.push_back(o.name());
        const auto* text = o.getComponent<engine::Text>();
        const auto* surface = surfaceOf(o);
        if (text && !text->text.empty() && text->color.a > 0 && surface) {
            double ratio = contrast(text->color, surface->color);
            if (ratio < 3) unreadable.push_back(o.name() + " (" + std::to_string(ratio) + ")");
        }
        for (const auto* child : o.children()) check(*child, unreadable, offLayer);
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::Client> client_;
};

TEST_F(ScreenTheme, EveryScreenDrawsAndItsTextsStandOutFromTheirPanels) {
    engine::Scene& scene = client_->scene();
    auto instance = [&scene](std::string_view name) {
        return [&scene, name] { return scene.instantiate(std::string(name))->id(); };
    };
    struct Case {
        std::string name;
        std::function<engine::ObjectId()> build;
    };
    const std::vector<Case> cases = {
        {"logo", [&scene] { return lobby::LobbyScenes::buildLogo(scene).root; }},
        {"create-or-join", instance(lobby::LobbyNames::createOrJoinTemplate)},
        {"join-window", instance(lobby::LobbyNames::joinWindowTemplate)},
        {"error-window", instance(lobby::LobbyNames::errorTemplate)},
        {"loading", instance(lobby::LobbyNames::loadingTemplate)},
        {"confirm-task", instance(content::kTaskTemplates[0])},
        {"cables", instance(content::kTaskTemplates[1])},
        {"tablet", instance(tasks::TaskNames::tabletTemplate)},
        {"win", instance("WIN_SCREEN")},
        {"lose", instance("LOSE_SCREEN")},
        {"passage", [&scene] { return content::PassageScene::build(scene).background; }},
    };
    std::vector<GameObject*> shown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* o : shown) o->setActive(false);
        shown.clear();
        const engine::ObjectId root = c.build();
        // A scene-built screen has several tops; every top made for this case is shown.
        for (auto* o : scene.objects())
            if (!o->parent() && o->id() >= root) shown.push_back(o);
        ASSERT_FALSE(shown.empty());
        for (auto* o : shown) o->setActive(true);

        std::vector<std::string> unreadable, offLayer;
        for (auto* o : shown) check(*o, unreadable, offLayer);
        EXPECT_TRUE(unreadable.empty()) << ::testing::PrintToString(unreadable);
        EXPECT_TRUE(offLayer.empty()) << ::testing::PrintToString(offLayer);

        render::Screenshot shot(640, 360);
        shot.draw(scene);
        if (const char* dir = std::getenv("JELLY_SCREENSHOT_DIR")) {
            std::string error;
            shot.savePng(std::filesystem::path(dir) / ("theme-" + c.name + ".png"), &error);
        }
        std::vector<int> seen;
        for (int y = 5; y < 360; y += 10)
            for (int x = 5; x < 640; x += 10) {
                SDL_Color p = shot.pixel(x, y);
                seen.push_back((p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32);
            }
        std::sort(seen.begin(), seen.end());
        EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 2) << "the screen draws something";
    }
}

}  // namespace
}  // namespace jelly::app
