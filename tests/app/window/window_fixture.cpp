/*
 * Gives each test a fresh client, a scene from its own builder, and hand-made SDL events. The
 * events start zeroed and set just the fields shown here; the tests either pass them straight to a
 * router or push them on SDL's queue.
 */
#include "window_fixture.h"

#include <unistd.h>

#include <cstring>

#include "platform/engine/rect_transform.h"
#include "support/quiet_client.h"

namespace jelly::window::testing {

void WindowFixture::SetUp() {
    client_ = jelly::test::makeQuietClient(root_, "window");
}

void WindowFixture::TearDown() {
    client_.reset();
}

// The builder is registered as scene 0 before that number is loaded. SetUp must have made the
// client.
engine::Scene& WindowFixture::build(const std::function<void(engine::Scene&)>& builder) {
    client_->registerScene(0, "Test", builder);
    client_->loadScene(0);
    return client_->scene();
}

engine::GameObject& WindowFixture::control(engine::Scene& s, const std::string& name, engine::Vec2 centre,
                                           engine::Vec2 size) {
    auto& o = s.createObject(name);
    auto& rt = o.addComponent<engine::RectTransform>();
    // Both anchors sit in the canvas's bottom-left corner and the pivot is the middle, so
    // anchoredPosition is the centre itself. A centre of (640, 360) with size (100, 100) covers x
    // 590 to 690 and y 310 to 410.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.anchoredPosition = centre;
    return o;
}

SDL_Event WindowFixture::keyEvent(SDL_Keycode key, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event WindowFixture::textEvent(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds; the zeroed last byte then ends the text,
    // and longer text is cut.
    std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
    return e;
}

SDL_Event WindowFixture::mouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event WindowFixture::mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

}  // namespace jelly::window::testing
