/*
 * Checks size parsing and then the real window loop. After open succeeds, run feeds queued SDL
 * events to the client, calls the frame callback once per pass and returns the number of passes.
 * The callback steps the client itself. The loop ends when the callback returns false or a quit is
 * requested.
 */
#include "app/window/window_client.h"

#include "platform/engine/button.h"
#include "window_fixture.h"

namespace jelly::window::testing {
namespace {

using WindowLoop = WindowFixture;

TEST(WindowSize, ReadsWidthByHeight) {
    using Size = std::optional<std::pair<int, int>>;
    struct Case {
        std::string text;
        Size expected;
    };
    // Either case of x is accepted. A missing side, zero, a minus sign, stray letters, a third
    // number or a side too large gives no size at all, never a partly read one.
    const Case cases[] = {
        {"1280x720", std::pair{1280, 720}},
        {"800X600", std::pair{800, 600}},
        {"1280", std::nullopt},
        {"x720", std::nullopt},
        {"1280x", std::nullopt},
        {"0x720", std::nullopt},
        {"-5x720", std::nullopt},
        {"12a0x720", std::nullopt},
        {"1280x720x2", std::nullopt},
        {"99999x720", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowClient::parseSize(c.text), c.expected) << c.text;
}

// SDL's dummy video driver (set for the tests) gives a real window loop with no display.
TEST_F(WindowLoop, FeedsEventsRunsTheGameAndEndsWhenAsked) {
    int clicks = 0;
    build([&](engine::Scene& s) {
        control(s, "Use", {640, 360}, {100, 100}).addComponent<engine::Button>().addListener([&] {
            ++clicks;
        });
    });
    std::vector<std::string> warnings;
    WindowOptions options;
    // Half the canvas size on each side, so mouse pixels must be scaled by two: the click at (320,
    // 180) lands on the button at canvas (640, 360).
    options.width = 640;
    options.height = 360;
    options.sound = false;
    options.warn = [&](const std::string& w) { warnings.push_back(w); };
    WindowClient window(options);
    std::string error;
    ASSERT_TRUE(window.open(&error)) << error;

    SDL_Event w = keyEvent(SDLK_w, true), click = mouseButton(320, 180, true), f3 = keyEvent(SDLK_F3, true);
    // All three events are queued before run starts, so the first game frame must already see
    // them. SDL copies each event, so the locals need not outlive the push.
    SDL_PushEvent(&w);
    SDL_PushEvent(&click);
    SDL_PushEvent(&f3);
    std::vector<engine::Vec2> moves;
    auto frame = [&] {
        client_->frame();
        moves.push_back(client_->input().stick("left"));
        // The callback keeps returning true, so only the quit request can end this run. The frame
        // that asks is still counted, which gives 3.
        if (moves.size() == 3) window.requestQuit();
        return true;
    };
    EXPECT_EQ(window.run(frame, *client_), 3);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], (engine::Vec2{0, 1})) << "W pressed before the first frame walks in it";
    EXPECT_EQ(clicks, 1) << "the centre of a 640x360 window is the canvas centre";
    EXPECT_TRUE(window.overlay().visible());
    EXPECT_EQ(client_->clock().frame(), 3) << "one game frame per loop";

    // The first call returns true and the second false, and the stopping frame counts, so the
    // result is 2. This also shows that the earlier quit request does not carry over into a new
    // run.
    int more = 0;
    EXPECT_EQ(window.run(
                  [&] {
                      client_->frame();
                      return ++more < 2;
                  },
                  *client_),
              2)
        << "a callback that says stop ends the run";
}

TEST_F(WindowLoop, RefusesSizesNoWindowCanHave) {
    build([](engine::Scene&) {});
    WindowOptions options;
    // Only the width is bad; the height keeps its default, so one unusable side is enough for open
    // to fail with a message.
    options.width = 0;
    WindowClient window(options);
    std::string error;
    EXPECT_FALSE(window.open(&error));
    EXPECT_NE(error.find("size"), std::string::npos);
    EXPECT_EQ(window.run([] { return true; }, *client_), 0) << "a window that never opened runs nothing";
}

}  // namespace
}  // namespace jelly::window::testing
