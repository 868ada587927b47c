/*
 * Sends hand-made SDL events to the InputRouter and checks what reaches the scene's controls, the
 * game's input and the window. handle() works on buttons, toggles and text fields at once and
 * returns an Action for the window, while keys, sticks and named buttons are read from the
 * client's Input after it has been latched for a frame. A focused text field comes first and takes
 * keys that would otherwise walk or act. The last tests do the same with a keyboard drawn on the
 * screen, whose keys can be pressed by typing.
 */
#include "app/window/input_router.h"

#include <string>
#include <vector>

#include "app/window/text_entry.h"
#include "platform/engine/button.h"
#include "platform/engine/input_field.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "window_fixture.h"

namespace jelly::window::testing {
namespace {

using engine::Key;
using engine::Vec2;

constexpr float kTol = 1e-4f;

class WindowInput : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The scene starts empty and each test adds the controls it needs.
        scene_ = &build([](engine::Scene&) {});
    }
    InputRouter::Action send(const SDL_Event& e) { return router_.handle(e, *scene_, client_->input()); }
    // Feeds the sticks and latches, as the window does before each frame.
    engine::Input& latched() {
        router_.feedSticks(*scene_, client_->input());
        // Each call stands for one new frame: a key sent before it reads as down, and after the
        // next call as held only. An extra call in a test therefore loses the down or up that the
        // test wants to see.
        client_->input().latch();
        return client_->input();
    }
    engine::Scene* scene_ = nullptr;
    // Carries held keys and the pointer from one event to the next, so the order of events within
    // a test matters.
    InputRouter router_;
};

TEST_F(WindowInput, HeldKeysMoveTheLeftStick) {
    // One divided by the square root of two: W and D together give (1, 1), which is 1.414 long and
    // is scaled back to a length of 1.
    const float d = 0.70710678f;
    struct Case {
        std::vector<SDL_Keycode> down, up;
        Vec2 expected;
    };
    const Case cases[] = {
        {{}, {}, {0, 0}},
        {{SDLK_w}, {}, {0, 1}},
        {{SDLK_DOWN}, {}, {0, -1}},
        {{SDLK_a}, {}, {-1, 0}},
        {{SDLK_RIGHT}, {}, {1, 0}},
        {{SDLK_w, SDLK_d}, {}, {d, d}},  // diagonals are as long as straight moves
        {{SDLK_s, SDLK_LEFT}, {}, {-d, -d}},
        {{SDLK_a, SDLK_d}, {}, {0, 0}},        // opposite keys cancel
        {{SDLK_w, SDLK_d}, {SDLK_w}, {1, 0}},  // letting go of one key leaves the other
        {{SDLK_e, SDLK_SPACE}, {}, {0, 0}},    // action keys move nothing
    };
    for (const auto& c : cases) {
        // The cases do not release all their keys, so each starts with a new router. Otherwise W
        // from the second case would still be held in the third and cancel the down arrow.
        router_ = InputRouter{};
        for (auto k : c.down) send(keyEvent(k, true));
        for (auto k : c.up) send(keyEvent(k, false));
        Vec2 got = latched().stick("left");
        EXPECT_NEAR(got.x, c.expected.x, kTol) << "case " << (&c - cases);
        EXPECT_NEAR(got.y, c.expected.y, kTol) << "case " << (&c - cases);
    }
}

TEST_F(WindowInput, PointerOffsetFromTheCentreAims) {
    // 1280x720: full reach is 0.35 * 720 = 252 pixels; the dead zone is 12% of that (about 30 pixels).
    struct Case {
        Vec2 offset;  // window pixels from the centre, y down
        Vec2 expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{20, 0}, {0, 0}},  // inside the dead zone
        {{0, -20}, {0, 0}},
        {{252, 0}, {1, 0}},   // full reach
        {{600, 0}, {1, 0}},   // beyond full reach stays one long
        {{0, -252}, {0, 1}},  // up on screen is up in the world
        {{0, 252}, {0, -1}},
        {{-141.4f, 0}, {-0.5f, 0}},  // halfway past the dead zone: (0.561 - 0.12) / 0.88 = 0.5
    };
    for (const auto& c : cases) {
        // Each motion replaces the pointer's position, so the router needs no reset between cases.
        // (640, 360) is the centre of the window.
        send(mouseMotion(640 + static_cast<int>(c.offset.x), 360 + static_cast<int>(c.offset.y)));
        Vec2 got = latched().stick("right");
        // The tolerance is wider than kTol because the offset is cut to whole pixels: -141.4
        // becomes -141, which is 0.5595 of full reach and gives (0.5595 - 0.12) / 0.88 = 0.4994.
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << "offset " << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f) << "offset " << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(WindowInput, GameKeysReachTheInputOnce) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    const Case cases[] = {{SDLK_e, Key::E},
                          {SDLK_f, Key::F},
                          {SDLK_c, Key::C},
                          {SDLK_r, Key::R},
                          {SDLK_SPACE, Key::Space},
                          {SDLK_RETURN, Key::Return},
                          {SDLK_KP_ENTER, Key::Return},
                          {SDLK_ESCAPE, Key::Escape}};
    // Every case ends with the release of its key. The two enter keys share Key::Return, so the
    // second needs the first to be up before its own press can read as down.
    for (const auto& c : cases) {
        send(keyEvent(c.sdl, true));
        auto& in = latched();
        EXPECT_TRUE(in.keyDown(c.key)) << SDL_GetKeyName(c.sdl);
        send(keyEvent(c.sdl, true, true));  // the keyboard's repeat is not a second press
        EXPECT_FALSE(latched().keyDown(c.key));
        // The repeat changes nothing about the key being held; it only must not read as a new
        // press.
        EXPECT_TRUE(client_->input().keyHeld(c.key));
        send(keyEvent(c.sdl, false));
        EXPECT_TRUE(latched().keyUp(c.key));
    }
}

TEST_F(WindowInput, WindowKeysAndEventsAskTheWindow) {
    EXPECT_EQ(send(keyEvent(SDLK_F3, true)), InputRouter::Action::ToggleOverlay);
    EXPECT_EQ(send(keyEvent(SDLK_F3, true, true)), InputRouter::Action::None) << "held F3 toggles once";
    EXPECT_EQ(send(keyEvent(SDLK_F3, false)), InputRouter::Action::None);
    // A quit event needs nothing but its type, so the rest stays zeroed.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(send(quit), InputRouter::Action::Quit);
}

TEST_F(WindowInput, ClickingAButtonClicksItAndHoldsItByName) {
    int clicks = 0;
    auto& b = control(*scene_, "KillButton", {200, 100}, {100, 50}).addComponent<engine::Button>();
    b.addListener([&] { ++clicks; });
    // Canvas (200, 100) is window pixel (200, 620) at 1280x720.
    send(mouseButton(200, 620, true));
    auto& in = latched();
    // The click is counted on the press: the release has not been sent yet.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(in.button("KillButton").down);
    EXPECT_TRUE(in.pointerDown());
    // The pointer is given in canvas units with y counted upwards, so window y 620 comes back as
    // 720 - 620 = 100.
    EXPECT_NEAR(in.pointer().x, 200, kTol);
    EXPECT_NEAR(in.pointer().y, 100, kTol);
    send(mouseButton(200, 620, false));
    EXPECT_TRUE(latched().button("KillButton").up);

    // The listener stays attached, so an unchanged count shows that the flag alone stops the
    // click.
    b.interactable = false;
    send(mouseButton(200, 620, true));
    send(mouseButton(200, 620, false));
    EXPECT_EQ(clicks, 1) << "a button that cannot be used takes no click";
}

// The window tells the renderer which button the pointer is over and which is held, so both can be drawn.
TEST_F(WindowInput, ThePointerStateNamesTheHoveredAndTheHeldButton) {
    control(*scene_, "UseButton", {200, 100}, {100, 50}).addComponent<engine::Button>();
    auto& off = control(*scene_, "OffButton", {600, 100}, {100, 50}).addComponent<engine::Button>();
    off.interactable = false;
    // The names expected after the event; an empty string means no button.
    struct Step {
        SDL_Event event;
        const char* hovered;
        const char* pressed;
    };
    // A leave event carries no pointer position, so the router has to drop the hovered button
    // because of the event itself, not because of where the pointer is.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    // Canvas (200, 100) is window pixel (200, 620) at 1280x720.
    const Step steps[] = {
        {mouseMotion(640, 100), "", ""},           // over nothing
        {mouseMotion(200, 620), "UseButton", ""},  // over the button
        {mouseButton(200, 620, true), "UseButton", "UseButton"},
        {mouseButton(200, 620, false), "UseButton", ""},
        {mouseMotion(600, 620), "", ""},  // a button that cannot be used shows nothing
        {mouseMotion(200, 620), "UseButton", ""},
        {leave, "", ""},  // the pointer left the window
    };
    // The steps build on each other through one router: the release, for example, still finds the
    // button hovered because the pointer has not moved since the press.
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        send(step.event);
        // Read without a latch, since handle() itself keeps the pointer state up to date.
        EXPECT_EQ(router_.pointer().hovered, step.hovered);
        EXPECT_EQ(router_.pointer().pressed, step.pressed);
    }
}

TEST_F(WindowInput, AHeldButtonFeelsThePointerSlideOffItAndBackOn) {
    control(*scene_, "HoldButton", {200, 100}, {100, 50}).addComponent<engine::Button>();
    // Canvas (200, 100) is window pixel (200, 620) at 1280x720.
    send(mouseButton(200, 620, true));
    // touched follows whether the held pointer is on the button, while pressed follows the mouse
    // button alone. The two part when the pointer slides away.
    EXPECT_TRUE(latched().button("HoldButton").touched);
    // The button is 100 wide around x 200 and so reaches from 150 to 250; 230 is still on it.
    send(mouseMotion(230, 620));
    EXPECT_TRUE(latched().button("HoldButton").touched) << "still on the button";
    send(mouseMotion(600, 300));
    auto& off = latched();
    EXPECT_FALSE(off.button("HoldButton").touched);
    EXPECT_TRUE(off.button("HoldButton").pressed) << "the mouse button is still down";
    send(mouseMotion(200, 620));
    EXPECT_TRUE(latched().button("HoldButton").touched);
    send(mouseButton(200, 620, false));
    EXPECT_FALSE(latched().button("HoldButton").touched);
}

// Both events arrive before the first latch, so keeping just the latest state would lose the
// click. The router shows the press in one frame and the release in the next.
TEST_F(WindowInput, AQuickClickBetweenFramesStillGoesDown) {
    send(mouseButton(700, 300, true));
    send(mouseButton(700, 300, false));
    EXPECT_TRUE(latched().pointerDown());
    // Belongs between the two latches: the release held back during the first frame is passed on
    // here, for the next latch to show.
    router_.afterFrame(client_->input());
    EXPECT_TRUE(latched().pointerUp());
}

TEST_F(WindowInput, ClickingAToggleFlipsIt) {
    auto& t = control(*scene_, "Ready", {640, 360}, {80, 80}).addComponent<engine::Toggle>();
    // The toggle flips on the press and ignores the release, so two full clicks bring it back to
    // where it began. The centre of the window is also the centre of the canvas, since 720 - 360 =
    // 360.
    send(mouseButton(640, 360, true));
    EXPECT_TRUE(t.isOn());
    send(mouseButton(640, 360, false));
    send(mouseButton(640, 360, true));
    EXPECT_FALSE(t.isOn());
}

TEST_F(WindowInput, TypingGoesToTheFocusedFieldOnly) {
    auto& field =
        control(*scene_, "Name", {640, 600}, {300, 60}).addComponent<engine::InputField>("name", 12);
    // Collects the text of each finished edit, so its size also shows how often the listener was
    // called.
    std::vector<std::string> ended;
    field.onEndEdit([&](const std::string& t) { ended.push_back(t); });

    send(textEvent("ignored"));
    EXPECT_EQ(field.text(), "") << "no field has the focus yet";

    send(mouseButton(640, 120, true));  // canvas y 600 is window y 120
    send(mouseButton(640, 120, false));
    ASSERT_TRUE(field.focused);
    // A typed letter arrives as a key press and as a text event. With a field focused only the
    // text may count, or the player would walk while writing a name.
    send(keyEvent(SDLK_w, true));
    send(textEvent("w"));
    send(keyEvent(SDLK_e, true));
    send(textEvent("e"));
    send(textEvent("ñ"));
    EXPECT_EQ(field.text(), "weñ");
    auto& in = latched();
    EXPECT_EQ(in.stick("left"), (Vec2{0, 0})) << "typing W does not walk";
    EXPECT_FALSE(in.keyDown(Key::E)) << "typing E does not act";

    send(keyEvent(SDLK_BACKSPACE, true));
    EXPECT_EQ(field.text(), "we") << "backspace removes the whole two-byte character";
    // The field holds 12 characters and already has two, so the first ten of these sixteen letters
    // fit and the rest are dropped.
    send(textEvent("abcdefghijklmnop"));
    EXPECT_EQ(field.text(), "weabcdefghij") << "cut to the field's limit";

    send(keyEvent(SDLK_RETURN, true));
    EXPECT_FALSE(field.focused);
    EXPECT_FALSE(latched().keyDown(Key::Return)) << "the Return that ends typing is not a game key";
    // Return ends the edit once and hands over the text as it stood, already cut to the limit.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "weabcdefghij");

    send(keyEvent(SDLK_RETURN, false));
    EXPECT_TRUE(latched().keyUp(Key::Return)) << "its release reaches the game (the chat sends then)";
    send(keyEvent(SDLK_RETURN, true));
    EXPECT_TRUE(latched().keyDown(Key::Return)) << "with no field focused Return is a game key again";
    send(keyEvent(SDLK_RETURN, false));
    EXPECT_TRUE(latched().keyUp(Key::Return));
    // Escape ends typing too, and no Return reaches the game for it.
    ASSERT_TRUE(TextEntry::focus(*scene_, "Name"));
    send(keyEvent(SDLK_ESCAPE, true));
    EXPECT_FALSE(field.focused);
    // This release follows an edit ended by Escape, so unlike the one after Return it must not
    // read as a key up. Anything that acts on that release would otherwise act after a cancelled
    // edit.
    send(keyEvent(SDLK_RETURN, false));
    EXPECT_FALSE(latched().keyUp(Key::Return));
}

TEST_F(WindowInput, ClickingElsewhereEndsTheEdit) {
    auto& field = control(*scene_, "Code", {640, 600}, {300, 60}).addComponent<engine::InputField>();
    int ended = 0;
    field.onEndEdit([&](const std::string&) { ++ended; });
    send(mouseButton(640, 120, true));
    // A second press on the same field, without a release in between, must neither drop the focus
    // nor report an end.
    send(mouseButton(640, 120, true));
    EXPECT_TRUE(field.focused);
    EXPECT_EQ(ended, 0) << "clicking the focused field again keeps editing";
    // The field spans x 490 to 790, so x 100 is well outside it. No control is there: a click on
    // nothing ends the edit as well.
    send(mouseButton(100, 500, true));
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(ended, 1);
}

TEST_F(WindowInput, HighDensityOutputsMapClicksToTheSameControl) {
    int clicks = 0;
    control(*scene_, "Report", {1180, 100}, {100, 100}).addComponent<engine::Button>().addListener([&] {
        ++clicks;
    });
    // The window is 640x360 in mouse pixels but draws 1280x720 output pixels.
    router_.setWindowSize(640, 360);
    // Both sizes have to be told to the router, as the scale between mouse and output pixels comes
    // from the pair; here it is 2.
    router_.setOutputSize(1280, 720);
    // Doubled, (590, 310) is output pixel (1180, 620), which is canvas (1180, 100), the middle of
    // the button. Unscaled it would land at canvas (590, 410) and miss.
    send(mouseButton(590, 310, true));
    EXPECT_EQ(clicks, 1);
}

TEST(WindowText, DropLastCharacterKeepsUtf8Whole) {
    struct Case {
        std::string in, out;
    };
    // The characters take from one to four bytes in UTF-8: "a" one, "ñ" two, "€" three and the
    // face four. Each must go as a whole, and an empty text stays empty.
    const Case cases[] = {{"", ""}, {"a", ""}, {"ab", "a"}, {"añ", "a"}, {"€", ""}, {"a😀", "a"}};
    for (const auto& c : cases) EXPECT_EQ(TextEntry::dropLastCharacter(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace jelly::window::testing

namespace jelly::window::testing {
namespace {

// A screen keyboard of three lettered keys and an enter key, each counting its clicks; a name field.
class ScreenKeyboard : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        scene_ = &build([this](engine::Scene& s) {
            const char* letters[3] = {"J", "O", "B"};
            for (int k = 0; k < 3; ++k) {
                auto& key = control(s, "PassKey" + std::to_string(k + 1),
                                    {100.0f + 100.0f * static_cast<float>(k), 100}, {80, 60});
                // The object's name holds only a number, so this label is what ties the key to its
                // letter.
                key.addComponent<engine::Text>(letters[k]);
                // k is captured by value because the loop is over by the time a click comes. The
                // letter is added by the listener, so typed_ shows which keys were really pressed,
                // and in what order.
                key.addComponent<engine::Button>().addListener([this, k] { typed_ += "JOB"[k]; });
            }
            control(s, "PassEnter", {600, 100}, {120, 60}).addComponent<engine::Button>().addListener([this] {
                ++enters_;
            });
            control(s, "Name", {300, 400}, {300, 60}).addComponent<engine::InputField>();
        });
    }
    InputRouter::Action send(const SDL_Event& e) { return router_.handle(e, *scene_, client_->input()); }
    engine::Scene* scene_ = nullptr;
    InputRouter router_;
    std::string typed_;
    int enters_ = 0;
};

TEST_F(ScreenKeyboard, TypedLettersPressTheirKeysInAnyCaseAndReturnPressesEnter) {
    // One text event may carry several letters, and each is handled in turn: j, O and b press J, O
    // and B, and x finds no key. The next event adds the second B.
    send(textEvent("jObx"));
    send(textEvent("b"));
    EXPECT_EQ(typed_, "JOBB") << "a letter no key carries presses nothing";
    send(keyEvent(SDLK_RETURN, true));
    // The release must not press enter again, so the count stays at one for the whole stroke.
    send(keyEvent(SDLK_RETURN, false));
    EXPECT_EQ(enters_, 1);
}

TEST_F(ScreenKeyboard, AFocusedFieldTakesTheTypingInstead) {
    // Gives the field the focus directly, with no click, so no button listener can run before the
    // typing starts.
    ASSERT_TRUE(TextEntry::focus(*scene_, "Name"));
    send(textEvent("job"));
    // With the field focused this Return belongs to the edit and must not press the enter key on
    // the screen.
    send(keyEvent(SDLK_RETURN, true));
    EXPECT_EQ(typed_, "");
    EXPECT_EQ(enters_, 0);
    // The field keeps the letters in the case they were typed, whereas the screen keys would have
    // added capitals.
    EXPECT_EQ(scene_->find("Name")->getComponent<engine::InputField>()->text(), "job");
}

}  // namespace
}  // namespace jelly::window::testing
