#include <cmath>

#include "app/render/group_tint.h"
#include "app/render/screen_layout.h"
#include "appearance/color_presets.h"
#include "appearance/portrait_tint.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "render_fixture.h"

namespace jelly::render::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

using RenderScreen = RenderFixture;

TEST_F(RenderScreen, PanelAnchoredTopLeftStaysTopLeftAtAnySize) {
    struct Case {
        int w, h;
        SDL_Point inside, outside;
    };
    // 200x100 canvas pixels; 1280x720 scales by 0.5 into 640x360, and wider outputs add side bars.
    const Case cases[] = {
        {640, 360, {5, 5}, {105, 20}},
        {800, 360, {85, 5}, {40, 20}},
        {640, 480, {5, 65}, {20, 40}},
    };
    // One scene serves the three sizes, so only the output changes between cases.
    auto& scene = build([](Scene& s) {
        auto& panel = screen(s, "panel", {0, 1}, {200, 100});
        panel.addComponent<engine::Image>("rect", Color{0, 0, 1, 1});
    });
    // The panel is 100x50 pixels at scale 0.5. An 800x360 output leaves bars of 80 pixels left and
    // right, so the panel starts at x = 80; 640x480 leaves 60 above and below, so it starts at y =
    // 60.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screenshot shot(c.w, c.h);
        shot.draw(scene);
        EXPECT_TRUE(near(shot.pixel(c.inside.x, c.inside.y), kBlue));
        EXPECT_FALSE(near(shot.pixel(c.outside.x, c.outside.y), kBlue));
    }
}

TEST_F(RenderScreen, TextDrawsInItsColourInsideItsRect) {
    auto& scene = build([](Scene& s) {
        auto& label = screen(s, "label", {0.5f, 0.5f}, {600, 100});
        label.addComponent<engine::Text>("<color=#00FF00>Green</color> and red <b>bold</b>", 48,
                                         Color{1, 0, 0, 1});
    });
    Screenshot shot(1280, 720);
    shot.draw(scene);
    // The label's rectangle in image pixels: (1280 - 600) / 2 = 340 and (720 - 100) / 2 = 310.
    SDL_Rect inside{340, 310, 600, 100};
    EXPECT_GT(countNear(shot, inside, kGreen, 30), 50);
    EXPECT_GT(countNear(shot, inside, kRed, 30), 50);
    // Equal counts for the whole picture and for the rectangle mean that no letter spills out of
    // it.
    int everywhere =
        countNear(shot, {0, 0, 1280, 720}, kRed, 30) + countNear(shot, {0, 0, 1280, 720}, kGreen, 30);
    EXPECT_EQ(everywhere, countNear(shot, inside, kRed, 30) + countNear(shot, inside, kGreen, 30));
    EXPECT_EQ(countNear(shot, inside, SDL_Color{255, 60, 60, 255}, 0), 0) << "tags are not drawn as text";
}

TEST_F(RenderScreen, TextMarkedLiteralDrawsItsTagsAsCharacters) {
    auto& scene = build([](Scene& s) {
        auto& label = screen(s, "label", {0.5f, 0.5f}, {900, 100});
        label.addComponent<engine::Text>(engine::Text::literal("<color=#00FF00>Green</color>"), 48,
                                         Color{1, 0, 0, 1});
    });
    Screenshot shot(1280, 720);
    shot.draw(scene);
    // The tolerance is wider than in the test above, so even faintly green pixels would be found.
    EXPECT_EQ(countNear(shot, {0, 0, 1280, 720}, kGreen, 60), 0) << "the typed colour tag colours nothing";
    EXPECT_GT(countNear(shot, {190, 310, 900, 100}, kRed, 30), 200) << "all of it in the text's own colour";
}

TEST_F(RenderScreen, AColourMaterialDrawsAScreenImageInThePlayersJellyColour) {
    // Red (9) and yellow (1), through the same material the chat's swatch and a notice's face get.
    for (int colour : {9, 1}) {
        SCOPED_TRACE(colour);
        engine::GameObject* swatch = nullptr;
        auto& scene = build([&](Scene& s) {
            swatch = &screen(s, "swatch", {0.5f, 0.5f}, {200, 200});
            swatch->addComponent<engine::Image>("rect", Color{1, 1, 1, 1});
        });
        appearance::PortraitTint::tintPortrait(*client_, colour, *swatch);
        const auto* p = appearance::ColorPresets::presetFor(*client_, colour);
        ASSERT_NE(p, nullptr);
        const Color jelly = GroupTint::fromMatrix(p->hueRotation, p->saturation, p->lightness);
        Screenshot shot(1280, 720);
        shot.draw(scene);
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        EXPECT_TRUE(
            near(shot.pixel(640, 360), SDL_Color{byte(jelly.r), byte(jelly.g), byte(jelly.b), 255}, 12));
    }
}

TEST_F(RenderScreen, FillAmountShowsOnlyThatShare) {
    auto& scene = build([](Scene& s) {
        auto& bar = screen(s, "bar", {0, 0.5f}, {1280, 100});
        auto& img = bar.addComponent<engine::Image>("rect", Color{0, 1, 0, 1});
        // A quarter of 1280 canvas pixels is 320, or 160 in this half-size picture. The bar starts
        // at the left edge, so column 60 is filled and column 200 is not.
        img.fillAmount = 0.25f;
    });
    Screenshot shot(640, 360);
    shot.draw(scene);
    EXPECT_TRUE(near(shot.pixel(60, 180), kGreen));
    EXPECT_FALSE(near(shot.pixel(200, 180), kGreen));
}

// A screen image turns with its object (a piece a mini-game rotates): a wide bar turned a quarter stands up.
TEST_F(RenderScreen, ATurnedImageDrawsTurned) {
    struct Case {
        float degrees;
        bool wide;
    };
    // Both directions of a quarter turn must stand the bar up, and a half turn must lay it flat
    // again.
    for (const auto c : {Case{0, true}, Case{90, false}, Case{-90, false}, Case{180, true}}) {
        auto& scene = build([&c](Scene& s) {
            auto& bar = screen(s, "bar", {0.5f, 0.5f}, {400, 100});
            bar.addComponent<engine::Image>("rect", Color{0, 1, 0, 1});
            bar.setRotationZ(c.degrees);
        });
        Screenshot shot(1280, 720);
        shot.draw(scene);
        EXPECT_TRUE(near(shot.pixel(640, 360), kGreen)) << c.degrees;
        // The samples lie 150 pixels from the centre, right and then below. The bar reaches 200
        // along its length but 50 across, so exactly one of them is green at each of these angles.
        EXPECT_EQ(near(shot.pixel(790, 360), kGreen), c.wide) << c.degrees;
        EXPECT_EQ(near(shot.pixel(640, 510), kGreen), !c.wide) << c.degrees;
    }
}

// A usable button under the pointer draws lighter, held down darker; one that cannot be used stays as it is.
TEST_F(RenderScreen, ButtonsShowTheHoverAndThePressedState) {
    auto& scene = build([](Scene& s) {
        for (const char* name : {"Play", "Locked"}) {
            // The pivot equals the anchor, so a button is not centred on its anchor point: Play
            // spans columns 270 to 470 and Locked 810 to 1010. Columns 320 and 960, sampled below,
            // are inside them.
            auto& b = screen(s, name, {name[0] == 'P' ? 0.25f : 0.75f, 0.5f}, {200, 100});
            b.addComponent<engine::Image>("rect", Color{0.2f, 0.4f, 0.6f, 1});
            b.addComponent<engine::Button>().interactable = name[0] == 'P';
        }
    });
    // The sum of the three channels serves as brightness; the image colour alone gives 51 + 102 +
    // 153 = 306.
    auto lum = [](SDL_Color c) { return c.r + c.g + c.b; };
    // Each call uses a new Screenshot, so no pointer state carries over from the previous one.
    auto centre = [&](const PointerState& p, int x) {
        Screenshot shot(1280, 720);
        shot.renderer().setPointer(p);
        shot.draw(scene);
        return lum(shot.pixel(x, 360));
    };
    const int rest = centre({}, 320);
    // The first name is the control under the pointer, the second the one held down.
    EXPECT_GT(centre({"Play", ""}, 320), rest + 30);
    EXPECT_LT(centre({"Play", "Play"}, 320), rest - 30);
    // Exact equality: an unusable button must not react at all, not even slightly.
    EXPECT_EQ(centre({"Locked", "Locked"}, 960), centre({}, 960));
}

TEST_F(RenderScreen, HitTestFindsTheTopmostUsableControl) {
    auto& scene = build([](Scene& s) {
        auto& play = screen(s, "Play", {0.5f, 0.5f}, {400, 200});
        play.addComponent<engine::Image>();
        play.addComponent<engine::Button>();
        // The label is a child of Play and has no button of its own, so a press on it goes up to
        // Play.
        auto& label = screen(s, "PlayLabel", {0.5f, 0.5f}, {300, 100}, {}, &play);
        label.addComponent<engine::Text>("Play");
        // Over the right half of Play: a button that cannot be used.
        auto& locked = screen(s, "Locked", {0.5f, 0.5f}, {200, 200}, {150, 0});
        // Locked spans x 690 to 890 and Play 440 to 840, so at x = 800 they overlap. An image on
        // an unusable button does not stop the pointer, unlike the image on the plain cover below.
        locked.addComponent<engine::Image>();
        locked.addComponent<engine::Button>().interactable = false;
        // A plain panel drawn over the top-left corner of everything stops the pointer.
        auto& cover = screen(s, "Cover", {0.5f, 0.5f}, {100, 100}, {-200, 100});
        // The cover belongs to neither button. Its draw order puts it above them, and it spans x
        // 390 to 490 and y 410 to 510, over Play's corner.
        cover.getComponent<engine::RectTransform>()->drawOrder = 5;
        cover.addComponent<engine::Image>();
    });
    struct Case {
        Vec2 canvas;
        std::string expected;
    };
    // Points are in canvas pixels with y up. For example (460, 440) becomes window point (230,
    // 140).
    const Case cases[] = {
        {{640, 360}, "Play"},  // on the label: the press belongs to its button
        {{800, 360}, "Play"},  // through the unusable button
        {{460, 440}, ""},      // under the covering panel
        {{100, 100}, ""},      // nothing there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + " at " + std::to_string(c.canvas.x));
        // The window is 640x360, so canvas points are halved and y flips.
        EXPECT_EQ(Renderer::hitTest(scene, c.canvas.x / 2, (720 - c.canvas.y) / 2, 640, 360), c.expected);
    }
}

TEST_F(RenderScreen, ScrollViewStacksRowsAndClipsThem) {
    GameObject* content = nullptr;
    auto& scene = build([&](Scene& s) {
        auto& view = screen(s, "Chat", {0.5f, 0.5f}, {400, 150});
        auto& sv = view.addComponent<engine::ScrollView>();
        sv.rowHeight = 60;
        content = &screen(s, "Content", {0.5f, 0.5f}, {400, 150}, {}, &view);
        sv.content = content;
        // The rows ask for 10x10, but the scroll view overrides that: they come out as wide as the
        // view and rowHeight tall.
        for (int i = 0; i < 4; ++i) {
            auto& row = screen(s, "Row" + std::to_string(i), {0, 0}, {10, 10}, {}, content);
            row.addComponent<engine::Button>();
        }
    });
    // The collected list is a snapshot of the layout, so it has to be collected again after
    // scrolling.
    auto items = ScreenLayout::collect(scene);
    // The lambda refers to items, so it sees the new list after the reassignment below. An unknown
    // name gives an empty item.
    auto find = [&](const std::string& name) {
        for (const auto& it : items)
            if (it.object->name() == name) return it;
        return ScreenItem{};
    };
    // The view spans y 285..435; rows stack down from its top.
    EXPECT_FLOAT_EQ(find("Row0").rect.y, 375);
    // Rows go down from 435 in steps of 60: Row0 starts at 375, Row1 at 315 and Row2 at 255. The
    // view ends at 285, which cuts Row2 in half.
    EXPECT_FLOAT_EQ(find("Row1").rect.y, 315);
    EXPECT_FLOAT_EQ(find("Row0").rect.w, 400);
    // Row3 lies wholly below the view, yet it is still collected. Its clip is what keeps it from
    // being drawn or pressed there.
    ASSERT_TRUE(find("Row3").clip.has_value());
    EXPECT_EQ(ScreenLayout::hitTest(items, {640, 330}), "Row1");
    EXPECT_EQ(ScreenLayout::hitTest(items, {640, 270}), "") << "Row2's lower part lies outside the view";

    // Zero is the bottom end. The rows need 240 and the view has 150, so they move up by 90,
    // taking Row3 from 195 to 285.
    scene.find("Chat")->getComponent<engine::ScrollView>()->scrollTo(0);
    items = ScreenLayout::collect(scene);
    // Four rows of 60 in 150: scrolled to the bottom, the last row ends at the view's bottom.
    EXPECT_FLOAT_EQ(find("Row3").rect.y, 285);
}

TEST_F(RenderScreen, ControlsDrawAFinishedLookingScreen) {
    auto& scene = build([](Scene& s) {
        // Size 7.25 shows 14.5 units over 720 pixels, close to 50 pixels per unit.
        camera(s, {0, 0}, 7.25f);
        // The backdrop is layered by z alone: floor at 5, wall at 4, stations at 3, and the
        // characters near 0 in front.
        sprite(s, "floor", Color{0.55f, 0.6f, 0.68f, 1}, {0, 0, 5}, {30, 20});
        sprite(s, "wall", Color{0.35f, 0.4f, 0.55f, 1}, {0, 5.5f, 4}, {30, 1.5f});
        sprite(s, "station", Color{0.3f, 0.9f, 1, 1}, {-7, 3.5f, 3}, {1.6f, 1.4f});
        sprite(s, "station:off", Color{0.3f, 0.9f, 1, 1}, {7, 3.5f, 3}, {1.6f, 1.4f});
        const Color colours[] = {{0.95f, 0.3f, 0.35f, 1},
                                 {0.3f, 0.55f, 0.95f, 1},
                                 {0.98f, 0.85f, 0.3f, 1},
                                 {0.45f, 0.85f, 0.45f, 1},
                                 {0.7f, 0.45f, 0.9f, 1}};
        for (int i = 0; i < 5; ++i) {
            // The five stand at x -6, -3, 0, 3 and 6, with the second and fourth one unit lower.
            float x = -6 + 3 * static_cast<float>(i), y = -static_cast<float>(i % 2);
            // Body, head and hat share sorting order 1, so z stacks them: at y = -1 they get -0.1,
            // -0.11 and -0.12. A step of 0.1 per unit of y is larger than the 0.02 within one
            // character, so a lower character stands wholly in front of a higher one.
            sprite(s, "jelly", colours[i], {x, y, y * 0.1f}, {1.6f, 2}, 1).flipX = i % 2 == 1;
            sprite(s, "head:" + std::to_string(i + 1), colours[i], {x, y, y * 0.1f - 0.01f}, {1.6f, 2}, 1);
            sprite(s, "hat:" + std::to_string(i + 1), Color{1, 1, 1, 1}, {x, y + 1.3f, y * 0.1f - 0.02f},
                   {1.2f, 0.9f}, 1);
        }
        sprite(s, "body", Color{0.95f, 0.55f, 0.2f, 1}, {0, -4, 0}, {1.8f, 1.4f}, 1);
        sprite(s, "bullet", Color{1, 0.9f, 0.4f, 1}, {3, -4, 0}, {0.5f, 0.25f}, 2);

        // Anchored at the top right with a margin of 20, the panel covers columns 900 to 1260 and
        // rows 20 to 320 of the picture. The controls are its children and are placed relative to
        // it.
        auto& panel = screen(s, "Panel", {1, 1}, {360, 300}, {-20, -20});
        panel.addComponent<engine::Image>("panel", Color{0.1f, 0.12f, 0.2f, 0.88f});
        auto& title = screen(s, "Title", {0.5f, 1}, {320, 50}, {0, -10}, &panel);
        title.addComponent<engine::Text>("<b>Settings</b>", 30);
        auto& toggle = screen(s, "Sound", {0.5f, 1}, {320, 40}, {0, -70}, &panel);
        toggle.addComponent<engine::Toggle>(true);
        auto& toggleText = screen(s, "SoundText", {0.5f, 0.5f}, {260, 40}, {30, 0}, &toggle);
        toggleText.addComponent<engine::Text>("Sound effects", 22).align = engine::Text::Align::Left;
        auto& slider = screen(s, "Volume", {0.5f, 1}, {320, 36}, {0, -120}, &panel);
        slider.addComponent<engine::Slider>(0, 1, 0.6f);
        auto& field = screen(s, "Name", {0.5f, 1}, {320, 48}, {0, -170}, &panel);
        auto& input = field.addComponent<engine::InputField>("Your name");
        input.setTextWithoutNotify("Jelly");
        input.focused = true;
        auto& ok = screen(s, "Ok", {0.5f, 0}, {150, 50}, {-80, 15}, &panel);
        // Button and text sit on one object here, without an image; the button must still be drawn
        // and take presses.
        ok.addComponent<engine::Button>();
        ok.addComponent<engine::Text>("<b>OK</b>", 24);
        auto& no = screen(s, "Cancel", {0.5f, 0}, {150, 50}, {80, 15}, &panel);
        no.addComponent<engine::Button>().interactable = false;
        no.addComponent<engine::Text>("Cancel", 24);
        auto& chat = screen(s, "Chat", {0, 0}, {560, 60}, {20, 20});
        chat.addComponent<engine::Image>("panel", Color{0, 0, 0, 0.55f});
        auto& line = screen(s, "Line", {0.5f, 0.5f}, {530, 60}, {}, &chat);
        line.addComponent<engine::Text>(
                "<color=#FF5A5A>Rojo</color>: I saw <color=yellow>Amarillo</color> near the "
                "station!",
                22)
            .align = engine::Text::Align::Left;
    });
    Screenshot shot(1280, 720);
    shot.renderer().setOverlay({"60 fps", "ping 12 ms", "msg/s 34"});
    shot.draw(scene);
    // Saved before the checks, so the picture is there to look at when one of them fails.
    keep(shot, "showcase");
    // The panel sits top-right, the floor fills the middle, the chat bar lies bottom-left.
    SDL_Color panel = shot.pixel(1250, 240);
    // Column 1250 is in the bare margin right of the controls, which end at 1240. The panel is
    // slightly see-through, so the limit allows for some of the floor's brightness.
    EXPECT_LT(panel.r, 60);
    // The floor's 0.55, 0.6 and 0.68 come to 140, 153 and 173. The point lies right of the chat
    // bar and below the body sprite, so nothing covers it.
    EXPECT_TRUE(near(shot.pixel(640, 620), SDL_Color{140, 153, 173, 255}, 30));
    EXPECT_GT(countNear(shot, {20, 640, 560, 60}, SDL_Color{255, 235, 4, 255}), 20)
        << "the yellow name in the chat";
    // OK sits at the panel's lower left; Cancel cannot be used, so the panel under it takes the press.
    EXPECT_EQ(Renderer::hitTest(scene, 1000, 278, 1280, 720), "Ok");
    // Cancel's centre is 160 pixels right of Ok's. The panel has an image but no button, so the
    // result is empty.
    EXPECT_EQ(Renderer::hitTest(scene, 1160, 278, 1280, 720), "");
}

}  // namespace
}  // namespace jelly::render::testing
