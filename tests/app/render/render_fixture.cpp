/*
 * Prepares a client over a temporary folder, fills its scene through a builder the test supplies,
 * and compares the pixels of the finished picture. SetUp has to run before build, which loads the
 * scene and hands out a reference owned by the client. The static helpers run inside the builder
 * and return what they made, so a test can adjust it further.
 */
#include "render_fixture.h"

#include <unistd.h>

#include <cstdlib>

#include "support/quiet_client.h"

namespace jelly::render::testing {

void RenderFixture::SetUp() {
    client_ = jelly::test::makeQuietClient(root_, "render");
}

void RenderFixture::TearDown() {
    // The client goes while root_, the folder it was given, still exists.
    client_.reset();
}

engine::Scene& RenderFixture::build(const std::function<void(engine::Scene&)>& builder) {
    client_->registerScene(0, "Test", builder);
    client_->loadScene(0);
    return client_->scene();
}

engine::GameObject& RenderFixture::camera(engine::Scene& s, engine::Vec2 at, float size) {
    auto& o = s.createObject("cam");
    o.setPosition(engine::Vec3{at.x, at.y, -10});
    o.addComponent<engine::Camera>(size);
    return o;
}

engine::SpriteRenderer& RenderFixture::sprite(engine::Scene& s, const std::string& look, engine::Color color,
                                              engine::Vec3 at, engine::Vec2 size, int order) {
    auto& o = s.createObject(look);
    o.setPosition(at);
    auto& r = o.addComponent<engine::SpriteRenderer>(look, color, size);
    r.sortingOrder = order;
    return r;
}

engine::GameObject& RenderFixture::screen(engine::Scene& s, const std::string& name, engine::Vec2 anchor,
                                          engine::Vec2 size, engine::Vec2 offset,
                                          engine::GameObject* parent) {
    auto& o = s.createObject(name, parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the full
    // size.
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.anchoredPosition = offset;
    return o;
}

void RenderFixture::keep(const Screenshot& shot, const std::string& name) const {
    if (const char* dir = std::getenv("JELLY_SCREENSHOT_DIR"))
        shot.savePng(std::filesystem::path(dir) / (name + ".png"));
}

// Alpha is ignored. Channels widen to int before subtracting, so 0 - 255 gives -255 and does not
// wrap.
bool near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int countNear(const Screenshot& shot, SDL_Rect area, SDL_Color color, int tolerance) {
    int n = 0;
    // Right and bottom edges are exclusive.
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (near(shot.pixel(x, y), color, tolerance)) ++n;
    return n;
}

}  // namespace jelly::render::testing
