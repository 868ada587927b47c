/*
 * Builds small world scenes, draws them into off-screen pictures and reads pixels back to check
 * placement, layering, the vision cone, darkness, fonts and PNG output. Each drawing test follows
 * the same path: build the scene, make a Screenshot, set renderer state if needed, draw, then look
 * at pixels. World y points up and image rows run down, so with camera size 5 and a picture 200
 * pixels high, world (2, 1) lies 40 pixels right of and 20 above the centre. A cone set on a
 * renderer stays for later draws until it is cleared.
 */
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/engine/text.h"
#include "render_fixture.h"

namespace jelly::render::testing {
namespace {

using engine::Color;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

// Scene colours are floats from 0 to 1; the fixture's kRed, kGreen and kBlue are the byte colours
// read back from pixels.
constexpr Color kRedF{1, 0, 0, 1};
constexpr Color kGreenF{0, 1, 0, 1};
constexpr Color kBlueF{0, 0, 1, 1};

using RenderWorld = RenderFixture;

// Camera and sprite share a place away from the origin. If the camera's position were ignored, the
// sprite would land 60 pixels right and 40 up, at (220, 60).
TEST_F(RenderWorld, SpriteAtTheCameraCentreShowsAtTheImageCentre) {
    auto& scene = build([](Scene& s) {
        camera(s, {3, 2});
        sprite(s, "rect", kRedF, {3, 2, 0});
    });
    Screenshot shot(320, 200);
    ASSERT_TRUE(shot.ok()) << shot.error();
    shot.draw(scene);
    EXPECT_TRUE(near(shot.pixel(160, 100), kRed));
    // Size 5 means 10 world units over 200 pixels: the 2x2 sprite covers 40x40 pixels and no more.
    EXPECT_TRUE(near(shot.pixel(160 + 18, 100 - 18), kRed));
    // The sprite reaches 20 pixels from the centre, so 18 is inside and 25 is outside.
    EXPECT_FALSE(near(shot.pixel(160 + 25, 100), kRed));
    EXPECT_FALSE(near(shot.pixel(5, 5), kRed));
}

// The view reaches 8 units sideways (5 * 320 / 200) and 5 up or down. The sprites span x 39 to 41
// and y -10 to -8, so both lie wholly outside.
TEST_F(RenderWorld, SpriteOutsideTheViewIsNotDrawn) {
    auto& scene = build([](Scene& s) {
        camera(s, {0, 0});
        sprite(s, "jelly", kRedF, {40, 0, 0});
        sprite(s, "rect", kRedF, {0, -9, 0});
    });
    Screenshot shot(320, 200);
    shot.draw(scene);
    EXPECT_EQ(countNear(shot, {0, 0, 320, 200}, kRed, 60), 0);
}

TEST_F(RenderWorld, WhichOfTwoOverlappingSpritesIsOnTop) {
    struct Case {
        const char* what;
        int redOrder, blueOrder;
        float redZ, blueZ;
        bool redFirstCreated;
        SDL_Color top;
    };
    // The rules are tried in order: sorting order, then z, then creation. In the first row red
    // wins although blue is created later; in the second blue's order 1 wins although red's z of
    // -5 is lower.
    const Case cases[] = {
        {"higher sorting order on top", 2, 1, 0, 0, true, kRed},
        {"sorting order beats depth", 0, 1, -5, 5, true, kBlue},
        {"same order: lower z on top", 0, 0, -1, 1, false, kRed},
        {"same order and z: created later on top", 0, 0, 0, 0, true, kBlue},
    };
    // Every pass loads a new scene, so the reference is taken again from build.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& scene = build([&](Scene& s) {
            camera(s, {0, 0});
            auto addRed = [&] { sprite(s, "rect", kRedF, {0, 0, c.redZ}, {2, 2}, c.redOrder); };
            auto addBlue = [&] { sprite(s, "rect", kBlueF, {0, 0, c.blueZ}, {2, 2}, c.blueOrder); };
            if (c.redFirstCreated)
                addRed(), addBlue();
            else
                addBlue(), addRed();
        });
        Screenshot shot(200, 200);
        shot.draw(scene);
        EXPECT_TRUE(near(shot.pixel(100, 100), c.top));
    }
}

TEST_F(RenderWorld, ConeRevealsOnlyWhatLiesInsideIt) {
    auto& scene = build([](Scene& s) {
        camera(s, {0, 0});
        // The flag ties a sprite to the cone: it shows inside and is hidden outside. The red
        // square leaves it unset and so ignores the cone.
        sprite(s, "rect", kGreenF, {2, 0, 0}, {1, 1}).behindFieldOfView = true;
        sprite(s, "rect", kGreenF, {-2, 0, 0}, {1, 1}).behindFieldOfView = true;
        sprite(s, "rect", kRedF, {0, 2, 0}, {1, 1});
    });
    // A quarter turn facing +x: only the right-hand square is inside.
    std::vector<Vec2> fan{{0, 0}};
    // The fan starts with the viewer's point, followed by 19 rim points at distance 4. The right
    // square spans x 1.5 to 2.5 and y -0.5 to 0.5, which fits between the two 45 degree sides.
    for (int i = -45; i <= 45; i += 5) {
        float a = static_cast<float>(i) * engine::kDegToRad;
        fan.push_back({4 * std::cos(a), 4 * std::sin(a)});
    }
    Screenshot shot(200, 200);
    shot.renderer().setVisionCone(fan);
    shot.draw(scene);
    // At 20 pixels per unit, x = 2 is column 140, x = -2 is column 60 and y = 2 is row 60.
    EXPECT_TRUE(near(shot.pixel(140, 100), kGreen));
    EXPECT_FALSE(near(shot.pixel(60, 100), kGreen));
    EXPECT_TRUE(near(shot.pixel(100, 60), kRed)) << "sprites not behind the cone stay visible";

    // The same renderer draws again, so the left square comes back only because the cone was
    // removed.
    shot.renderer().clearVisionCone();
    shot.draw(scene);
    EXPECT_TRUE(near(shot.pixel(60, 100), kGreen)) << "with no cone everything shows";
}

TEST_F(RenderWorld, FullTurnConeAndDarknessOpening) {
    auto& scene = build([](Scene& s) {
        camera(s, {0, 0});
        // The white floor has the higher z and so lies under the squares; at 20x20 units it fills
        // the 10x10 view.
        sprite(s, "rect", Color{1, 1, 1, 1}, {0, 0, 1}, {20, 20});
        sprite(s, "rect", kGreenF, {1, 0, 0}, {1, 1}).behindFieldOfView = true;
        sprite(s, "rect", kGreenF, {4, 3, 0}, {1, 1}).behindFieldOfView = true;
    });
    std::vector<Vec2> fan{{0, 0}};
    // The rim runs from 0 to 350 degrees and does not repeat its first point.
    for (int i = 0; i < 36; ++i) {
        float a = static_cast<float>(i) * 10 * engine::kDegToRad;
        fan.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    Screenshot shot(200, 200);
    shot.renderer().setVisionCone(fan);
    // Cone and opening are separate limits: the cone reaches 2 units (40 pixels), the opening 3
    // units (60 pixels).
    shot.renderer().setDarkness({0, 0}, 3);
    shot.draw(scene);
    EXPECT_TRUE(near(shot.pixel(120, 100), kGreen));
    // Half a unit below the centre there is only floor, since the near green square starts at x =
    // 0.5.
    EXPECT_TRUE(near(shot.pixel(100, 100 + 10), SDL_Color{255, 255, 255, 255}))
        << "the opening shows the floor";
    // This is world (4, 3), 5 units away, where the second green square stands. It is beyond both
    // limits, so neither the square nor the floor may show.
    EXPECT_TRUE(near(shot.pixel(180, 40), SDL_Color{5, 5, 15, 255}, 20)) << "outside the opening it is dark";
    keep(shot, "vision");
}

// The opening's soft edge and the darkness beyond it are drawn in two ways (a fading ring, rows of
// rectangles); where they meet no light may show through.
TEST_F(RenderWorld, DarknessMeetsTheOpeningsEdgeWithoutASeam) {
    auto& scene = build([](Scene& s) {
        camera(s, {0, 0});
        sprite(s, "rect", Color{1, 1, 1, 1}, {0, 0, 1}, {20, 20});
    });
    // The radii come to 60 and 44 pixels, and the centre is off the origin, so the edge is tried
    // at more than one size and away from the middle of the picture.
    for (float radius : {3.0f, 2.2f}) {
        Screenshot shot(200, 200);
        shot.renderer().setDarkness({0.3f, -0.2f}, radius);
        // The second frame copies the steady edge from a picture instead of drawing it again.
        for (int frame = 0; frame < 2; ++frame) {
            shot.draw(scene);
            // 20 pixels per world unit; the centre stands at (106, 104).
            const float r = radius * 20;
            // edge counts the pixels examined, light those among them that are too bright.
            int edge = 0, light = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) {
                    // Adding 0.5 measures from the middle of the pixel and not from its corner.
                    const float d =
                        std::hypot(static_cast<float>(x) + 0.5f - 106, static_cast<float>(y) + 0.5f - 104);
                    // Checking starts half a pixel inside the nominal edge, so the boundary pixels
                    // themselves are included.
                    if (d < r - 0.5f) continue;
                    ++edge;
                    // One channel is enough: the white floor has red 255, while full darkness has
                    // red near 5.
                    if (shot.pixel(x, y).r > 40) ++light;
                }
            // Guards against a check that passes because nothing was examined. For radius 3 about
            // 28,700 of the 40,000 pixels qualify.
            EXPECT_GT(edge, 1000);
            EXPECT_EQ(light, 0) << "light pixels at or beyond the edge of an opening of radius " << radius
                                << " in frame " << frame;
            EXPECT_TRUE(near(shot.pixel(106, 104), SDL_Color{255, 255, 255, 255}))
                << "the opening shows the floor";
            // 87 percent of the way out is 52 pixels for radius 3 and 38 for radius 2.2. The value
            // must lie between dark and white, so a hard edge fails here.
            const int fading = shot.pixel(106 + static_cast<int>(r * 0.87f), 104).r;
            EXPECT_GT(fading, 40) << "the edge fades";
            EXPECT_LT(fading, 215) << "the edge fades";
        }
    }
}

TEST_F(RenderWorld, PngIsWrittenAndNonEmpty) {
    auto& scene = build([](Scene& s) {
        camera(s, {0, 0});
        sprite(s, "jelly", Color{0.9f, 0.3f, 0.35f, 1}, {0, 0, 0}, {1.6f, 2});
    });
    auto file = root_ / "shot.png";
    std::string error;
    // capture draws and saves in one call, and reports failure by returning false and filling
    // error.
    ASSERT_TRUE(Screenshot::capture(scene, 320, 180, file, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This has to stop the test when it fails, because substr(1, 3) throws on an empty string.
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // A missing folder is an error and is not created; the message must name the path so the user
    // can find the cause.
    EXPECT_FALSE(Screenshot::capture(scene, 320, 180, root_ / "no-such-folder" / "shot.png", &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

TEST_F(RenderWorld, MissingFontsAreToldOnceAndTextIsSkipped) {
    auto& scene = build([](Scene& s) {
        auto& label = screen(s, "label", {0.5f, 0.5f}, {400, 100});
        label.addComponent<engine::Text>("Hello", 40, Color{1, 1, 0, 1});
    });
    std::vector<std::string> told;
    RendererOptions options;
    // The test puts no fonts in this folder, so looking one up there fails.
    options.fontFolder = root_ / "fonts";
    options.warn = [&](const std::string& m) { told.push_back(m); };
    Screenshot shot(320, 180, options);
    // Two draws with one renderer: a warning given per frame would leave two entries in told.
    shot.draw(scene);
    shot.draw(scene);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_EQ(countNear(shot, {0, 0, 320, 180}, SDL_Color{255, 255, 0, 255}), 0);
}

TEST_F(RenderWorld, EveryLookDrawsSomething) {
    // An unknown look must still draw something visible. Of these names only "head:99" is expected
    // to leave the picture unchanged.
    const char* looks[] = {"jelly", "head:1", "head:2", "head:5", "head:99",     "hat:1",
                           "hat:3", "hat:7",  "body",   "bullet", "station",     "station:off",
                           "floor", "wall",   "circle", "shadow", "no-such-look"};
    for (const char* look : looks) {
        SCOPED_TRACE(look);
        auto& scene = build([&](Scene& s) {
            camera(s, {0, 0});
            auto& o = s.createObject(look);
            o.addComponent<engine::SpriteRenderer>(look, kRedF, Vec2{3, 3});
        });
        Screenshot shot(100, 100);
        shot.draw(scene);
        // Counts samples that differ from the background colour. Every second pixel each way gives
        // 2,500 samples, and the 3x3 sprite at 10 pixels per unit covers about 225 of them, well
        // above the 10 required.
        int changed = 0;
        for (int y = 0; y < 100; y += 2)
            for (int x = 0; x < 100; x += 2)
                if (!near(shot.pixel(x, y), SDL_Color{13, 15, 26, 255}, 6)) ++changed;
        if (std::string(look) == "head:99")
            EXPECT_EQ(changed, 0) << "the plain head adds nothing";
        else
            EXPECT_GT(changed, 10);
    }
}

}  // namespace
}  // namespace jelly::render::testing

namespace jelly::render::testing {
namespace {

// Name labels: a world text shows at its object's place, and one on a hidden avatar stays hidden.
TEST_F(RenderWorld, WorldTextsShowWhereTheirObjectIsAndHideWithTheirAvatar) {
    auto& scene = build([](Scene& s) {
        camera(s, {0, 0});
        auto& seen = s.createObject("label");
        seen.setPosition(engine::Vec3{-2, 0, 0});
        seen.addComponent<engine::Text>("WWWW", 60, kRedF);
        auto& avatar = s.createObject("enemy");
        avatar.setPosition(engine::Vec3{2, 0, 0});
        // A fully transparent sprite draws nothing itself, but its flag puts the avatar under the
        // cone's control, and the name label must follow it.
        sprite(s, "rect", Color{0, 0, 0, 0}, {2, 0, 0}, {0.1f, 0.1f}).behindFieldOfView = true;
        // sprite returns the renderer and not its object, so the object is fetched as the newest
        // in the scene. This has to happen before anything else is created.
        s.objects().back()->setParent(&avatar);
        // No position is set, so the name appears at its parent's place, (2, 0).
        auto& hidden = s.createObject("enemyName", &avatar);
        hidden.addComponent<engine::Text>("WWWW", 60, kGreenF);
    });
    // A cone pointing left: the enemy on the right is outside it.
    std::vector<Vec2> fan{{0, 0}, {-5, 3}, {-5, -3}};
    Screenshot shot(200, 200);
    shot.renderer().setVisionCone(fan);
    shot.draw(scene);
    // World (-2, 0) is pixel (60, 100), the middle of this 40x40 area.
    EXPECT_GT(countNear(shot, SDL_Rect{40, 80, 40, 40}, kRed), 10) << "the label draws around (-2, 0)";
    EXPECT_EQ(countNear(shot, SDL_Rect{120, 80, 40, 40}, kGreen), 0)
        << "the hidden avatar's name stays hidden";
    shot.renderer().clearVisionCone();
    shot.draw(scene);
    // The name appears once the cone is gone, which shows that the cone was what hid it.
    EXPECT_GT(countNear(shot, SDL_Rect{120, 80, 40, 40}, kGreen), 10);
}

}  // namespace
}  // namespace jelly::render::testing
