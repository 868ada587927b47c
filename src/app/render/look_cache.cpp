#include "app/render/look_cache.h"

#include <algorithm>
#include <cmath>

namespace jelly::render {

namespace {
// Looks wider than this many pixels (floors, big walls) are drawn directly: they are mostly rectangles,
// which the renderer fills quickly, and their pictures would be large.
constexpr int kMaxSide = 320;
// Past this many pictures (looks whose colour or size keep changing) the cache starts afresh.
constexpr size_t kMaxEntries = 512;
// Sizes are kept to this fraction of a pixel, so a picture is reused while a look stands still.
constexpr float kSteps = 16.0f;

int quantised(float value) {
    return static_cast<int>(std::lround(value * kSteps));
}

// Shapes blended onto a clear picture leave colour times alpha; copying the picture blends by its alpha
// again, so the colour is divided back out once. True when any pixel is painted.
bool unpremultiply(SDL_Surface& surface) {
    bool painted = false;
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            painted = painted || a != 0;
            if (a == 0 || a == 255) continue;
            auto channel = [&](int shift) {
                const Uint32 c = (p >> shift) & 0xFFu;
                return std::min<Uint32>(255u, (c * 255u + a / 2) / a) << shift;
            };
            row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    return painted;
}
}  // namespace

LookCache::~LookCache() {
    clear();
}

void LookCache::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

bool LookCache::draw(const SpriteLooks& looks, const LookRequest& request) {
    const int side = static_cast<int>(std::ceil(request.reach * 2)) + 2;
    if (side > kMaxSide || side <= 2) return false;
    const SDL_Color rgb{static_cast<Uint8>(std::lround(std::clamp(request.color.r, 0.0f, 1.0f) * 255.0f)),
                        static_cast<Uint8>(std::lround(std::clamp(request.color.g, 0.0f, 1.0f) * 255.0f)),
                        static_cast<Uint8>(std::lround(std::clamp(request.color.b, 0.0f, 1.0f) * 255.0f)), 0};
    const Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(request.color.a, 0.0f, 1.0f) * 255.0f));
    if (alpha == 0) return true;
    // The probe keeps its string's storage between frames, so a lookup allocates nothing.
    probe_.sprite.assign(request.sprite);
    probe_.rgb = (Uint32{rgb.r} << 16) | (Uint32{rgb.g} << 8) | Uint32{rgb.b};
    probe_.halfX = quantised(request.half.x * request.pixelsPerUnit);
    probe_.halfY = quantised(request.half.y * request.pixelsPerUnit);
    probe_.corner = quantised(request.corner * request.pixelsPerUnit);
    probe_.pixelsPerUnit = quantised(request.pixelsPerUnit);
    probe_.side = side;
    probe_.flip = request.flip;
    auto it = entries_.find(probe_);
    if (it == entries_.end()) {
        if (entries_.size() >= kMaxEntries) clear();
        it = entries_.emplace(probe_, make(looks, request, side)).first;
    }
    if (it->second.blank) return true;
    SDL_Texture* texture = it->second.texture;
    if (!texture) return false;
    SDL_SetTextureAlphaMod(texture, alpha);
    const float half = static_cast<float>(side) / 2;
    const SDL_Rect to{static_cast<int>(std::lround(request.centre.x - half)),
                      static_cast<int>(std::lround(request.centre.y - half)), side, side};
    SDL_RenderCopy(sdl_, texture, nullptr, &to);
    return true;
}

SDL_Texture* LookCache::picture(SDL_Renderer& sdl, int w, int h, const std::function<void(Painter&)>& draw,
                                bool* blank) {
    if (blank) *blank = false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Texture* texture = nullptr;
    if (SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface)) {
        SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(soft, 0, 0, 0, 0);
        SDL_RenderClear(soft);
        SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_BLEND);
        Painter painter(*soft);
        draw(painter);
        SDL_RenderFlush(soft);
        SDL_DestroyRenderer(soft);
        const bool painted = unpremultiply(*surface);
        if (blank) *blank = !painted;
        if (painted) texture = SDL_CreateTextureFromSurface(&sdl, surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    return texture;
}

LookCache::Entry LookCache::make(const SpriteLooks& looks, const LookRequest& request, int side) const {
    Entry entry;
    entry.texture = picture(
        *sdl_, side, side,
        [&](Painter& painter) {
            const float ppu = request.pixelsPerUnit, f = request.flip ? -1.0f : 1.0f;
            Affine t;
            t.origin = {static_cast<float>(side) / 2, static_cast<float>(side) / 2};
            t.u = {f * ppu, 0};
            t.v = {0, -ppu};
            painter.setTransform(t);
            // Drawn opaque: the picture's alpha is applied when it is copied, so a fading look fades as one.
            looks.draw(painter, request.sprite, withAlpha(request.color, 1), request.half, request.corner);
        },
        &entry.blank);
    return entry;
}

}  // namespace jelly::render
