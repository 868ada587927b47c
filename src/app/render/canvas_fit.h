#pragma once

#include <SDL.h>

#include <algorithm>

#include "platform/engine/math.h"
#include "platform/engine/rect_transform.h"

namespace jelly::render {

// Fits the 1280x720 canvas (y up) into an output of any size, keeping the aspect and centring it.
struct CanvasFit {
    float scale = 1;
    float offsetX = 0, offsetY = 0;

    static CanvasFit forOutput(int width, int height) {
        constexpr float cw = engine::RectTransform::kCanvasWidth, ch = engine::RectTransform::kCanvasHeight;
        CanvasFit f;
        f.scale =
            std::max(0.0001f, std::min(static_cast<float>(width) / cw, static_cast<float>(height) / ch));
        f.offsetX = (static_cast<float>(width) - cw * f.scale) / 2;
        f.offsetY = (static_cast<float>(height) - ch * f.scale) / 2;
        return f;
    }
    // A canvas point to output pixels (y down).
    SDL_FPoint toPixels(engine::Vec2 c) const {
        return {offsetX + c.x * scale, offsetY + (engine::RectTransform::kCanvasHeight - c.y) * scale};
    }
    // Output pixels to a canvas point.
    engine::Vec2 toCanvas(SDL_FPoint p) const {
        return {(p.x - offsetX) / scale, engine::RectTransform::kCanvasHeight - (p.y - offsetY) / scale};
    }
    // A canvas rectangle to output pixels.
    SDL_FRect toPixels(const engine::Rect& r) const {
        SDL_FPoint topLeft = toPixels(engine::Vec2{r.x, r.y + r.h});
        return {topLeft.x, topLeft.y, r.w * scale, r.h * scale};
    }
};

}  // namespace jelly::render
