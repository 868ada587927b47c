/*
 * Paints the scene's sprites in order and covers them with the darkness last. Each draw gathers
 * the enabled sprites, sorts them, and places each one, which also culls those off screen. Sprites
 * outside the mask go straight to the output; a run of masked ones is painted into a transparent
 * layer, cut to the cone and copied back. The gathered entries point into the scene and the placed
 * ones point into the entries, so neither the scene nor the sorted list may change during a draw.
 */
#include "app/render/world_view.h"

#include <algorithm>
#include <cmath>

#include "app/render/group_tint.h"
#include "platform/engine/game_object.h"

namespace jelly::render {

namespace {
constexpr float kTwoPi = 6.28318530718f;
// Corner radius of world looks, in world units.
constexpr float kWorldCorner = 0.15f;
// Looks may reach past their box (ears, hats, glows); culling leaves them this much room.
constexpr float kCullMargin = 1.6f;

// Looks made of upright rectangles are filled quickly as they are, and must meet their neighbours to the
// pixel, which a picture copied at a whole pixel would not.
bool drawnAsShapes(std::string_view sprite) {
    // Only the part before a colon picks the kind of look. With no colon, find returns npos and
    // substr keeps the whole name.
    const std::string_view base = sprite.substr(0, sprite.find(':'));
    return base == "floor" || base == "wall" || base == "rect";
}
}  // namespace

WorldView::~WorldView() {
    if (layer_) SDL_DestroyTexture(layer_);
}

const engine::Camera* WorldView::activeCamera(const engine::Scene& scene) {
    for (const auto* o : scene.objects())
        if (o->activeInHierarchy() && !o->isBeingDestroyed())
            if (auto* c = o->getComponent<engine::Camera>(); c && c->enabled()) return c;
    return nullptr;
}

WorldFrame WorldView::frameFor(const engine::Camera& camera, int width, int height) {
    WorldFrame f;
    f.centre = camera.gameObject().position().xy();
    // orthographicSize is half the visible height in world units: an output 720 high with size 5
    // gives 72 pixels per unit. The floor of 0.01 keeps a zero or negative size from dividing by
    // zero or turning the picture over.
    f.pixelsPerUnit = static_cast<float>(height) / (2 * std::max(0.01f, camera.orthographicSize));
    f.width = width;
    f.height = height;
    return f;
}

void WorldView::draw(const engine::Scene& scene, const WorldFrame& frame, const Vision& vision) {
    entries_.clear();
    for (const auto* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->isBeingDestroyed()) continue;
        for (auto* s : o->getComponents<engine::SpriteRenderer>())
            if (s->enabled()) entries_.push_back({s, o, o->position().z});
    }
    // The sort must be stable, since sprites equal in both sortingOrder and z keep the order in
    // which the scene listed them.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder)
            return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.z > b.z;
    });
    const bool masking = vision.cone.size() >= 3;
    for (size_t i = 0; i < entries_.size();) {
        if (!masking || !entries_[i].sprite->behindFieldOfView) {
            if (auto placed = place(entries_[i], frame)) drawSprite(*placed, frame);
            ++i;
            continue;
        }
        // Neighbouring hidden sprites share one layer, which the cone then cuts. The layer is worked only
        // inside the box that holds them, since clearing, cutting and copying cost by the pixel.
        size_t end = i;
        // A run stops at the first sprite that is not hidden by the cone, because gathering hidden
        // sprites from beyond it would break the drawing order. Culled sprites stay part of the
        // run but add nothing to the box.
        placed_.clear();
        SDL_Rect box{0, 0, 0, 0};
        for (; end < entries_.size() && entries_[end].sprite->behindFieldOfView; ++end) {
            auto placed = place(entries_[end], frame);
            if (!placed) continue;
            // A box of zero width means no area has been taken yet, so the first rectangle
            // replaces it instead of being joined with the empty one at the origin.
            const SDL_Rect reach = reachRect(*placed, frame);
            if (box.w == 0)
                box = reach;
            else
                SDL_UnionRect(&box, &reach, &box);
            placed_.push_back(*placed);
        }
        // Moves past the whole run before any early exit, so a run with nothing to paint or a
        // layer that fails is skipped and the loop still advances.
        i = end;
        if (placed_.empty() || box.w <= 0 || box.h <= 0 || !beginLayer(frame, box)) continue;
        for (const auto& p : placed_) drawSprite(p, frame);
        endLayer(frame, vision.cone, box);
    }
    if (vision.darkness)
        darkness_.draw(frame.toPixels(vision.centre), frame.pixelsPerUnit, frame.width, frame.height, vision);
}

std::optional<WorldView::Placed> WorldView::place(const Entry& e, const WorldFrame& frame) const {
    const auto& s = *e.sprite;
    const engine::Vec3 scale = e.object->lossyScale();
    const Vec2 half{std::abs(s.size.x * scale.x) / 2, std::abs(s.size.y * scale.y) / 2};
    // A sprite with no extent on either axis is dropped here. The halves are absolute, so a
    // negative scale mirrors a sprite (see drawSprite) and does not cull it.
    if (half.x <= 0 || half.y <= 0) return std::nullopt;
    const SDL_FPoint c = frame.toPixels(e.object->position().xy());
    // The half diagonal bounds the box at any rotation, so culling need not know the angle. Halves
    // of 0.3 and 0.4 give 0.5, times 1.6 and 72 pixels per unit is 57.6 pixels.
    const float reach = std::hypot(half.x, half.y) * kCullMargin * frame.pixelsPerUnit;
    if (c.x + reach < 0 || c.y + reach < 0 || c.x - reach > static_cast<float>(frame.width) ||
        c.y - reach > static_cast<float>(frame.height))
        return std::nullopt;
    return Placed{&e, half, c, reach};
}

SDL_Rect WorldView::reachRect(const Placed& p, const WorldFrame& frame) {
    // Rounds outward with one more pixel on each side, then clamps to the output, so soft edges
    // stay inside the box. A centre of 100.5 with reach 20.2 spans 79 to 122, a width of 43.
    const int x0 = std::clamp(static_cast<int>(std::floor(p.centre.x - p.reach)) - 1, 0, frame.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(p.centre.y - p.reach)) - 1, 0, frame.height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(p.centre.x + p.reach)) + 1, 0, frame.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(p.centre.y + p.reach)) + 1, 0, frame.height);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void WorldView::drawSprite(const Placed& p, const WorldFrame& frame) {
    const Entry& e = *p.entry;
    const auto& s = *e.sprite;
    const engine::Vec3 scale = e.object->lossyScale();
    const float theta = e.object->rotationZ() * engine::kDegToRad;
    // A negative x scale mirrors the look too, so together with flipX the two cancel out.
    const bool flip = s.flipX != (scale.x < 0);
    const float ppu = frame.pixelsPerUnit;
    const Color colour = GroupTint::colourFor(*e.object, s.color);
    // Upright looks come from the cache; turned ones (few, and turning) and rectangles are drawn shape by
    // shape.
    if (std::abs(theta) < 1e-4f && !drawnAsShapes(s.sprite) &&
        cache_.draw(*looks_,
                    LookRequest{s.sprite, colour, p.half, kWorldCorner, p.centre, ppu, flip, p.reach}))
        return;
    // Also reached by an upright look when the cache's draw returns false.
    const float cs = std::cos(theta), sn = std::sin(theta), f = flip ? -1.0f : 1.0f;
    Affine t;
    t.origin = p.centre;
    // The vectors u and v are the pixel steps for one world unit along the look's own x and y. The
    // y parts are negated because output y runs down: unturned, u is (ppu, 0) and v is (0, -ppu).
    // The flip touches u alone.
    t.u = {f * cs * ppu, -f * sn * ppu};
    t.v = {-sn * ppu, -cs * ppu};
    painter_->setTransform(t);
    looks_->draw(*painter_, s.sprite, colour, p.half, kWorldCorner);
}

bool WorldView::beginLayer(const WorldFrame& frame, const SDL_Rect& box) {
    SDL_Renderer& r = painter_->sdl();
    // The layer matches the output's size, so a box has the same coordinates in both, and it is
    // made again only when that size changes.
    if (!layer_ || layerW_ != frame.width || layerH_ != frame.height) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(&r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frame.width,
                                   frame.height);
        layerW_ = frame.width;
        layerH_ = frame.height;
        if (!layer_) return false;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
    }
    if (SDL_SetRenderTarget(&r, layer_) != 0) return false;
    // Blending is off so that the fill replaces old pixels with transparent ones; blended, a fill
    // of zero alpha would leave the previous run's picture in place.
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&r, 0, 0, 0, 0);
    SDL_RenderFillRect(&r, &box);
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_BLEND);
    return true;
}

void WorldView::endLayer(const WorldFrame& frame, const std::vector<Vec2>& cone, const SDL_Rect& box) {
    SDL_Renderer& r = painter_->sdl();
    // The cone is the fan of its apex and rim; one that sweeps a full turn is its rim alone.
    auto turn = [&](size_t i, size_t j) {
        // The signed angle at the apex from one rim point to the other, from cross and dot
        // products, between minus and plus half a turn.
        const Vec2 a = cone[i] - cone[0], b = cone[j] - cone[0];
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    };
    outline_.clear();
    float swept = 0;
    for (size_t i = 1; i < cone.size(); ++i) {
        outline_.push_back(frame.toPixels(cone[i]));
        if (i + 1 < cone.size()) swept += turn(i, i + 1);
    }
    const float closing = turn(cone.size() - 1, 1);
    if (std::abs(swept + closing) < kTwoPi * 0.99f)
        outline_.insert(outline_.begin(), frame.toPixels(cone[0]));

    rows_.collect(outline_, box, outside_);
    // Overwrites the rows outside the outline with transparency, again with blending off, leaving
    // the sprites inside it untouched.
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&r, 0, 0, 0, 0);
    SDL_RenderFillRects(&r, outside_.data(), static_cast<int>(outside_.size()));
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_BLEND);
    // The target has to go back to the default before the copy, or the layer would be copied onto
    // itself. The copy blends, so cleared pixels let the world drawn earlier show through.
    SDL_SetRenderTarget(&r, nullptr);
    SDL_RenderCopy(&r, layer_, &box, &box);
}

}  // namespace jelly::render
