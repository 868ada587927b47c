/*
 * Tests the painter and the look cache on real pixels, using SDL's software renderer on a picture
 * in memory. The first test draws half-transparent shapes and reads the brightness inside them to
 * find gaps and overlaps. The second draws one look directly and through the cache and compares
 * the two pictures; the third checks what the cache refuses and how far it grows. All of them read
 * or draw through Canvas, which must report ok before it is used.
 */
#include "app/render/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/render/look_cache.h"

namespace jelly::render::testing {
namespace {

// A software renderer on a black memory picture, without the rest of the game.
class Canvas {
  public:
    // If SDL cannot make the surface or the renderer, the constructor leaves sdl_ null and
    // returns; ok() then tells the test, and sdl() and red() must not be called. The opaque black
    // ground makes each brightness depend on the drawn shape alone.
    Canvas(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) return;
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    ~Canvas() {
        // The renderer draws into the surface, so it is destroyed first.
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The class owns two raw SDL pointers; a copy would free them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    bool ok() const { return sdl_ != nullptr; }
    SDL_Renderer& sdl() { return *sdl_; }
    // The red channel at a pixel, after everything queued is drawn.
    int red(int x, int y) {
        // SDL may hold drawing commands back in a batch, so without the flush the memory could
        // still show the old picture. Rows are then found by pitch, the length of a row in bytes,
        // which may be more than width times four.
        SDL_RenderFlush(sdl_);
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
        // In ARGB8888 red is bits 16 to 23: 0xFF804020 gives 0x80, which is 128.
        return static_cast<int>((reinterpret_cast<const Uint32*>(row)[x] >> 16) & 0xFF);
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

// A half-transparent shape must cover each pixel inside it exactly once: a pixel blended twice comes out
// brighter, one missed stays black. Shapes of many corners are cut into many triangles, where such faults
// hide.
TEST(PainterFill, ShapesCoverTheirInsideOnce) {
    struct Case {
        const char* what;
        std::function<void(Painter&, Color)> draw;
        // Whether a pixel centre (relative to the canvas centre) lies well inside the shape.
        std::function<bool(float, float)> inside;
    };
    // Measures how far a point lies beyond the inner rectangle where the corner arcs have their
    // centres, and keeps two pixels from the edge, where smoothing blurs the value. For the wide
    // bar, (145, 10) gives dx = 145 - 134 = 11 and dy = 10 - 1 = 9, a distance of 14.2; the limit
    // is 16 - 2 = 14, so the point is skipped.
    auto insideRounded = [](float hw, float hh, float r) {
        return [=](float x, float y) {
            const float dx = std::max(0.0f, std::abs(x) - (hw - r)),
                        dy = std::max(0.0f, std::abs(y) - (hh - r));
            return std::abs(x) < hw - 2 && std::abs(y) < hh - 2 && std::hypot(dx, dy) < r - 2;
        };
    };
    const Case cases[] = {
        {"a wide bar with round ends",
         [](Painter& p, Color c) {
             p.roundedRect({-150, -17}, {150, 17}, 16, c);
         },
         insideRounded(150, 17, 16)},
        {"a tall panel",
         [](Painter& p, Color c) {
             p.roundedRect({-30, -70}, {30, 70}, 12, c);
         },
         insideRounded(30, 70, 12)},
        {"an ellipse",
         [](Painter& p, Color c) {
             p.ellipse({0, 0}, 120, 40, c);
         },
         [](float x, float y) { return std::hypot(x / 118, y / 38) < 1; }},
        {"a circle",
         [](Painter& p, Color c) {
             p.circle({0, 0}, 60, c);
         },
         [](float x, float y) { return std::hypot(x, y) < 58; }},
        {"a slanted line",
         [](Painter& p, Color c) {
             p.line({-100, -50}, {100, 50}, 20, c);
         },
         [](float x, float y) {
             // Turns the point into distances along and across the line's direction (2, 1). The
             // line reaches 111.8 from its middle and 10 to each side, so 109 and 8 again stay
             // clear of the edge.
             const float along = (x * 2 + y) / std::sqrt(5.0f), across = (-x + y * 2) / std::sqrt(5.0f);
             return std::abs(along) < 109 && std::abs(across) < 8;
         }},
    };
    for (const auto& c : cases) {
        // Each shape gets a fresh black canvas, as leftovers of the previous one would look like
        // double blending.
        Canvas canvas(400, 200);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        Painter painter(canvas.sdl());
        Affine t;
        t.origin = {200, 100};
        painter.setTransform(t);
        c.draw(painter, Color{1, 1, 1, 0.5f});
        int inside = 0, wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                // Look units have y up; the canvas has y down.
                if (!c.inside(static_cast<float>(x) + 0.5f - 200, 100 - (static_cast<float>(y) + 0.5f)))
                    continue;
                ++inside;
                // White at half alpha over black gives about 128. A pixel blended twice would be
                // near 191 and a missed one 0, both far outside the tolerance of 2.
                if (std::abs(canvas.red(x, y) - 128) > 2) ++wrong;
            }
        // Guards against an empty pass: with no pixel tested, the count of wrong ones would be 0
        // as well.
        EXPECT_GT(inside, 500) << c.what;
        EXPECT_EQ(wrong, 0) << c.what << ": pixels inside drawn other than once";
    }
}

// A cached look is the look drawn directly, copied at the nearest whole pixel.
TEST(LookCacheTest, CopyLooksLikeTheLookDrawnDirectly) {
    SpriteLooks looks = SpriteLooks::withDefaults();
    const Color colour{0.3f, 0.8f, 0.4f, 1};
    const Vec2 half{0.8f, 1.0f};
    const float ppu = 40;
    Canvas direct(200, 200), cached(200, 200);
    ASSERT_TRUE(direct.ok() && cached.ok()) << SDL_GetError();
    Painter painter(direct.sdl());
    Affine t;
    t.origin = {100, 100};
    t.u = {ppu, 0};
    // One look unit is 40 pixels, and the minus turns the look's upward y into the canvas's
    // downward y.
    t.v = {0, -ppu};
    painter.setTransform(t);
    looks.draw(painter, "jelly", colour, half, 0.15f);
    LookCache cache(cached.sdl());
    // The request repeats the direct drawing's look, colour, size, place and scale, since any
    // difference would show up as differing pixels. The last value comes to 1.28 * 1.6 * 40, about
    // 82 pixels, which fits around the centre of a 200 pixel canvas.
    const LookRequest request{"jelly",    colour, half,  0.15f,
                              {100, 100}, ppu,    false, std::hypot(0.8f, 1.0f) * 1.6f * ppu};
    ASSERT_TRUE(cache.draw(looks, request));
    ASSERT_TRUE(cache.draw(looks, request));
    EXPECT_EQ(cache.size(), 1u) << "the same look twice is one picture";
    int painted = 0, differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const int a = direct.red(x, y), b = cached.red(x, y);
            // A pixel counts as painted if either picture has it, so a look missing from one of
            // them shows up as a difference.
            if (a > 0 || b > 0) ++painted;
            if (std::abs(a - b) > 24) ++differ;
        }
    EXPECT_GT(painted, 2000);
    // The allowance is 2 percent of the painted pixels: with 5000 painted, fewer than 100 may
    // differ by more than 24 levels.
    EXPECT_LT(differ, painted / 50) << "only edge pixels may differ";
}

TEST(LookCacheTest, LooksTooLargeAreLeftToTheCallerAndChangingColoursDoNotGrowItForever) {
    SpriteLooks looks = SpriteLooks::withDefaults();
    Canvas canvas(64, 64);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    LookCache cache(canvas.sdl());
    LookRequest big{"circle", Color{1, 1, 1, 1}, {10, 10}, 0, {32, 32}, 40, false, 10 * 1.6f * 40};
    // False means nothing was taken on by the cache and the caller has to draw the look itself;
    // here the last value of the request is 640 pixels.
    EXPECT_FALSE(cache.draw(looks, big));
    // The shade moves by 1/700 each time, so no two requests carry the same colour. A cache that
    // kept a picture for each would end with 700, yet every draw must still succeed.
    for (int i = 0; i < 700; ++i) {
        const float shade = static_cast<float>(i) / 700;
        LookRequest r{"circle", Color{shade, 1 - shade, 0.5f, 1}, {0.2f, 0.2f}, 0, {32, 32}, 40, false, 14};
        ASSERT_TRUE(cache.draw(looks, r));
    }
    // The bound is on the pictures kept, not on the looks that may be asked for.
    EXPECT_LE(cache.size(), 512u);
}

}  // namespace
}  // namespace jelly::render::testing
