/*
 * Checks runHeadless, which calls a frame callback up to a given number of times and then writes
 * the scene to a PNG file. The first test brings a square into view only in the last frame and
 * reads the file back, which proves that the picture is taken after the run. The others cover a
 * callback that ends the run early and requests that must fail with a reason in the error string.
 */
#include "app/window/headless_run.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/engine/camera.h"
#include "platform/engine/sprite_renderer.h"
#include "window_fixture.h"

namespace jelly::window::testing {
namespace {

using WindowHeadless = WindowFixture;

HeadlessOptions sized(int w, int h) {
    HeadlessOptions o;
    o.width = w;
    o.height = h;
    return o;
}

SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    // Starts at zero because a pixel may have fewer than four bytes, and the bytes that are not
    // copied must not hold leftovers.
    Uint32 value = 0;
    // Rows are stepped by the pitch, not by width times pixel size, since SDL may pad each row.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(WindowHeadless, RunsTheFramesThenWritesThePictureOfTheLast) {
    // Declared outside the build callback, which fills it in, so that the frame callback can move
    // the square later.
    engine::GameObject* mover = nullptr;
    build([&](engine::Scene& s) {
        auto& cam = s.createObject("cam");
        cam.setPosition(engine::Vec3{0, 0, -10});
        cam.addComponent<engine::Camera>(5.0f);
        mover = &s.createObject("red");
        mover->addComponent<engine::SpriteRenderer>("rect", engine::Color{1, 0, 0, 1}, engine::Vec2{2, 2});
        mover->setPosition(engine::Vec3{-20, 0, 0});  // out of view until the last frame
    });
    int frames = 0;
    auto frame = [&] {
        client_->frame();
        // The move comes after the client's fifth frame has run, so only a picture drawn after the
        // callback returns can show it.
        if (++frames == 5) mover->setPosition(engine::Vec3{0, 0, 0});
        return true;
    };
    auto png = root_ / "shot.png";
    std::string error;
    ASSERT_TRUE(runHeadless(5, png, frame, *client_, &error, sized(320, 180))) << error;
    EXPECT_EQ(frames, 5);
    // The client's own clock agrees with the callback's count, so no extra frame ran around the
    // five.
    EXPECT_EQ(client_->clock().frame(), 5);

    SDL_Surface* image = IMG_Load(png.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 180);
    SDL_Color centre = pixelOf(image, 160, 90), corner = pixelOf(image, 5, 5);
    EXPECT_GT(centre.r, 200) << "the red square drawn in the last frame sits in the middle";
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(corner.r, 60) << "the background around it is dark";
    // The EXPECTs above do not leave the test when they fail, so the surface is freed in that case
    // too.
    SDL_FreeSurface(image);
}

TEST_F(WindowHeadless, ACallbackThatSaysStopEndsTheRunEarly) {
    build([](engine::Scene&) {});
    int frames = 0;
    std::string error;
    // The callback returns true for frames 1 and 2 and false for frame 3. The frame that says stop
    // is still counted, and an early stop is a success that writes its picture.
    ASSERT_TRUE(runHeadless(
        100, root_ / "early.png", [&] { return ++frames < 3; }, *client_, &error, sized(64, 36)))
        << error;
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(std::filesystem::exists(root_ / "early.png"));
}

TEST_F(WindowHeadless, BadRequestsAreRefusedWithAReason) {
    build([](engine::Scene&) {});
    // Shared by all the cases and not reset, so the check after the loop covers their total.
    int frames = 0;
    auto frame = [&] { return ++frames > 0; };
    struct Case {
        int frames;
        std::filesystem::path png;
        HeadlessOptions options;
        std::string mentions;
    };
    const Case cases[] = {
        {-1, root_ / "a.png", sized(64, 36), "negative"},
        {1, "", sized(64, 36), "no file"},
        {1, root_ / "missing" / "a.png", sized(64, 36), "missing"},
        {1, root_ / "a.png", sized(0, 36), "size"},
        {1, root_, sized(64, 36), root_.path().string()},  // a folder, not a file
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(runHeadless(c.frames, c.png, frame, *client_, &error, c.options)) << c.png;
        // Only a fragment of the message is looked for, so the wording around it may change.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    EXPECT_LE(frames, 1) << "only the last case, whose problem shows at writing, ran a frame";
}

}  // namespace
}  // namespace jelly::window::testing
