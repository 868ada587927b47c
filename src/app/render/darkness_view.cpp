#include "app/render/darkness_view.h"

#include <algorithm>
#include <cmath>

#include "app/render/look_cache.h"

namespace jelly::render {

namespace {
// The ring's picture is kept only up to this size; a larger one is drawn shape by shape.
constexpr int kMaxEdgeSide = 2048;
// The ring's picture is copied in bands of this many rows, each skipping the clear middle of the opening.
constexpr int kBandRows = 8;
// The edge fades over the opening's outer quarter.
constexpr float kFadeStart = 0.75f;
}  // namespace

DarknessView::~DarknessView() {
    if (edge_) SDL_DestroyTexture(edge_);
}

void DarknessView::draw(SDL_FPoint centre, float pixelsPerUnit, int width, int height, const Vision& vision) {
    const Color dark = vision.darknessColor;
    const float r = std::max(0.0f, vision.radius), ppu = pixelsPerUnit;
    // The edge of the opening fades, like light falling off, into full darkness; beyond it the rows are
    // covered with opaque rectangles. These reach a pixel into the ring, because its triangles leave a pixel
    // here and there on their outer edge unfilled; being opaque, the overlap does not show as a seam.
    outline_.clear();
    if (r > 0) {
        const int segments = std::clamp(static_cast<int>(r * ppu), 24, 160);
        // A steady opening's edge is one picture, copied; the software renderer would otherwise shade every
        // pixel of the ring's triangles anew each frame.
        const bool steady = r == lastRadius_ && ppu == lastScale_;
        lastRadius_ = r;
        lastScale_ = ppu;
        if (steady && prepareEdge(r, ppu, dark, segments)) {
            const SDL_Point corner{
                static_cast<int>(std::lround(centre.x - static_cast<float>(edgeSide_) / 2)),
                static_cast<int>(std::lround(centre.y - static_cast<float>(edgeSide_) / 2))};
            centre = {static_cast<float>(corner.x) + static_cast<float>(edgeSide_) / 2,
                      static_cast<float>(corner.y) + static_cast<float>(edgeSide_) / 2};
            copyEdge(corner, centre.x, centre.y, r * ppu + 2, r * ppu * kFadeStart - 1, width, height);
        }
        Affine t;
        t.origin = centre;
        t.u = {ppu, 0};
        t.v = {0, -ppu};
        painter_->setTransform(t);
        if (!steady || !edge_)
            painter_->ring({0, 0}, r * kFadeStart, r, withAlpha(dark, 0), withAlpha(dark, 1), segments);
        painter_->circleOutline({0, 0}, std::max(0.0f, r - 1.0f / ppu), static_cast<size_t>(segments),
                                outline_);
    }
    rows_.collect(outline_, SDL_Rect{0, 0, width, height}, outside_);
    SDL_Renderer& sdl = painter_->sdl();
    const SDL_Color d = painter_->toSdl(withAlpha(dark, 1));
    SDL_SetRenderDrawBlendMode(&sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&sdl, d.r, d.g, d.b, d.a);
    SDL_RenderFillRects(&sdl, outside_.data(), static_cast<int>(outside_.size()));
    SDL_SetRenderDrawBlendMode(&sdl, SDL_BLENDMODE_BLEND);
}

bool DarknessView::prepareEdge(float radius, float pixelsPerUnit, Color dark, int segments) {
    const int side = static_cast<int>(std::ceil(2 * radius * pixelsPerUnit)) + 4;
    if (edge_ && edgeRadius_ == radius && edgeScale_ == pixelsPerUnit && edgeColour_.r == dark.r &&
        edgeColour_.g == dark.g && edgeColour_.b == dark.b)
        return true;
    if (edge_) SDL_DestroyTexture(edge_);
    edge_ = nullptr;
    if (side > kMaxEdgeSide) return false;
    edge_ = LookCache::picture(painter_->sdl(), side, side, [&](Painter& p) {
        Affine t;
        t.origin = {static_cast<float>(side) / 2, static_cast<float>(side) / 2};
        t.u = {pixelsPerUnit, 0};
        t.v = {0, -pixelsPerUnit};
        p.setTransform(t);
        p.ring({0, 0}, radius * kFadeStart, radius, withAlpha(dark, 0), withAlpha(dark, 1), segments);
    });
    edgeSide_ = side;
    edgeRadius_ = radius;
    edgeScale_ = pixelsPerUnit;
    edgeColour_ = dark;
    return edge_ != nullptr;
}

void DarknessView::copyEdge(SDL_Point corner, float centreX, float centreY, float outer, float inner,
                            int width, int height) {
    SDL_Renderer& sdl = painter_->sdl();
    // Only where the picture and the output overlap: a source beyond the picture would stretch the copy.
    const int left = std::max(0, corner.x), right = std::min(width, corner.x + edgeSide_);
    const int top = std::max(0, corner.y), bottom = std::min(height, corner.y + edgeSide_);
    auto copy = [&](int x0, int x1, int y0, int y1) {
        x0 = std::max(x0, left), x1 = std::min(x1, right);
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
        const SDL_Rect from{x0 - corner.x, y0 - corner.y, to.w, to.h};
        SDL_RenderCopy(&sdl, edge_, &from, &to);
    };
    for (int y0 = top; y0 < bottom; y0 += kBandRows) {
        const int y1 = std::min(bottom, y0 + kBandRows);
        const float d0 = static_cast<float>(y0) - centreY, d1 = static_cast<float>(y1) - centreY;
        const float nearest = (d0 <= 0 && d1 >= 0) ? 0 : std::min(std::abs(d0), std::abs(d1));
        const float farthest = std::max(std::abs(d0), std::abs(d1));
        if (nearest >= outer) continue;
        const float wo = std::sqrt(outer * outer - nearest * nearest);
        const int x0 = static_cast<int>(std::floor(centreX - wo)),
                  x1 = static_cast<int>(std::ceil(centreX + wo));
        // The clear middle every row of the band shares is skipped.
        const float wi = farthest < inner ? std::sqrt(inner * inner - farthest * farthest) : 0;
        if (wi < 2) {
            copy(x0, x1, y0, y1);
            continue;
        }
        copy(x0, static_cast<int>(std::floor(centreX - wi)), y0, y1);
        copy(static_cast<int>(std::ceil(centreX + wi)), x1, y0, y1);
    }
}

}  // namespace jelly::render
