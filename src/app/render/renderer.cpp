/*
 * Composes a frame back to front: background, world and its labels, screen items, camera views,
 * then the overlay box. The world part is skipped without an active camera, while the screens are
 * drawn either way. Hit tests rebuild the same item list and canvas fit that drawing uses, so what
 * is pressed matches what is shown.
 */
#include "app/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "app/render/camera_views.h"
#include "app/render/canvas_fit.h"
#include "app/render/screen_layout.h"
#include "app/render/world_labels.h"

namespace jelly::render {

namespace {
// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 becomes 128.
Uint8 byte(float f) {
    return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}
// The F3 box's text size on an output of that width, and its distance from the output's edges.
float overlayPixels(int width) {
    // The floor of 11 holds below 990 pixels of width; at 1800 the size is 20.
    return std::max(11.0f, static_cast<float>(width) / 90.0f);
}
constexpr float kOverlayMargin = 8;
}  // namespace

// Members are built in their declared order, which this list relies on: the fonts read the already
// moved-in options_, and the text, world and screens take the fonts, painter and looks built
// before them.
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
    // A clip rectangle left on the renderer would cut off the new frame's drawing.
    SDL_RenderSetClipRect(sdl_, nullptr);
    const engine::Camera* camera = WorldView::activeCamera(scene);
    Color back = camera ? camera->background : options_.background;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, byte(back.r), byte(back.g), byte(back.b), 255);
    SDL_RenderClear(sdl_);
    // Painter::rect sets no blend mode for translucent fills and returns to blending after opaque
    // ones, so blending has to be on before anything is painted.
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
    if (!overlay_.empty()) drawOverlay(w, h);
    text_.endFrame();
}

// Two lines on an 1800 by 1000 output give text of 20, a line height of 26 and padding of 12, so
// the box is 76 high and starts at y 916.
SDL_FRect Renderer::overlayArea(int width, int height) {
    if (overlay_.empty()) return {};
    const float px = overlayPixels(width);
    const float lineH = px * 1.3f, pad = px * 0.6f;
    float boxW = 0;
    for (const auto& l : overlay_) boxW = std::max(boxW, text_.measure(l, px, false));
    boxW += 2 * pad;
    const float boxH = lineH * static_cast<float>(overlay_.size()) + 2 * pad;
    // The bottom middle: the task list holds the upper-left corner and the small map the lower-left one.
    return {(static_cast<float>(width) - boxW) / 2, static_cast<float>(height) - kOverlayMargin - boxH, boxW,
            boxH};
}

void Renderer::drawOverlay(int width, int height) {
    const SDL_FRect box = overlayArea(width, height);
    // These three sizes must match those in overlayArea, or the lines drift out of the box
    // measured there.
    const float px = overlayPixels(width);
    const float lineH = px * 1.3f, pad = px * 0.6f;
    // A default transform replaces the one left by earlier drawing: one unit is one pixel, with y
    // negated, so a box from 916 to 992 is passed as -992 to -916.
    Affine t;
    painter_.setTransform(t);
    // The painter's y grows upwards from the output's top edge.
    painter_.roundedRect({box.x, -(box.y + box.h)}, {box.x + box.w, -box.y}, pad, engine::Theme::backdrop);
    for (size_t i = 0; i < overlay_.size(); ++i) {
        TextBox line;
        line.rect = {box.x + pad, box.y + pad + lineH * static_cast<float>(i), box.w, lineH};
        line.pixels = px;
        line.color = engine::Theme::overlayInk;
        line.align = TextBox::Align::Left;
        line.wrap = false;
        text_.draw(overlay_[i], line);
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
