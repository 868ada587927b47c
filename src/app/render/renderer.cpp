#include "app/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "app/render/camera_views.h"
#include "app/render/canvas_fit.h"
#include "app/render/screen_layout.h"
#include "app/render/world_labels.h"

namespace jelly::render {

namespace {
Uint8 byte(float f) {
    return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Renderer::Renderer(SDL_Renderer& sdl, RendererOptions options)
    : sdl_(&sdl),
      options_(std::move(options)),
      fonts_(options_.fontFolder, options_.warn),
      painter_(sdl),
      text_(sdl, fonts_),
      looks_(SpriteLooks::withDefaults()),
      world_(painter_, looks_),
      screens_(painter_, text_, looks_) {}

void Renderer::draw(const engine::Scene& scene) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    SDL_RenderSetClipRect(sdl_, nullptr);
    const engine::Camera* camera = WorldView::activeCamera(scene);
    Color back = camera ? camera->background : options_.background;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, byte(back.r), byte(back.g), byte(back.b), 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (camera) {
        WorldFrame frame = WorldView::frameFor(*camera, w, h);
        world_.draw(scene, frame, vision_);
        WorldLabels::draw(scene, frame, vision_, text_);
    }
    const auto items = ScreenLayout::collect(scene);
    const auto fit = CanvasFit::forOutput(w, h);
    screens_.draw(items, fit);
    CameraViews::draw(scene, items, fit, world_, sdl_);
    if (!overlay_.empty()) drawOverlay(w);
    text_.endFrame();
}

void Renderer::drawOverlay(int width) {
    float px = std::max(11.0f, static_cast<float>(width) / 90.0f);
    float lineH = px * 1.3f, pad = px * 0.6f;
    float boxW = 0;
    for (const auto& l : overlay_) boxW = std::max(boxW, text_.measure(l, px, false));
    boxW += 2 * pad;
    float boxH = lineH * static_cast<float>(overlay_.size()) + 2 * pad;
    Affine t;
    painter_.setTransform(t);
    painter_.roundedRect({8, -8 - boxH}, {8 + boxW, -8}, pad, engine::Theme::backdrop);
    for (size_t i = 0; i < overlay_.size(); ++i) {
        TextBox box;
        box.rect = {8 + pad, 8 + pad + lineH * static_cast<float>(i), boxW, lineH};
        box.pixels = px;
        box.color = engine::Theme::overlayInk;
        box.align = TextBox::Align::Left;
        box.wrap = false;
        text_.draw(overlay_[i], box);
    }
}

std::string Renderer::hitTest(const engine::Scene& scene, float x, float y) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return {};
    return hitTest(scene, x, y, w, h);
}

std::string Renderer::hitTest(const engine::Scene& scene, float x, float y, int width, int height) {
    CanvasFit fit = CanvasFit::forOutput(width, height);
    return ScreenLayout::hitTest(ScreenLayout::collect(scene), fit.toCanvas({x, y}));
}

}  // namespace jelly::render
