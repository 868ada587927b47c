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
    f.pixelsPerUnit = static_cast<float>(height) / (2 * std::max(0.01f, camera.orthographicSize));
    f.width = width;
    f.height = height;
    return f;
}

void WorldView::draw(const engine::Scene& scene, const WorldFrame& frame, const Vision& vision) {
    std::vector<Entry> entries;
    for (const auto* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->isBeingDestroyed()) continue;
        for (auto* s : o->getComponents<engine::SpriteRenderer>())
            if (s->enabled()) entries.push_back({s, o, o->position().z});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder)
            return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.z > b.z;
    });
    bool masking = vision.cone.size() >= 3;
    bool inLayer = false, layerOk = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        bool behind = masking && entries[i].sprite->behindFieldOfView;
        if (!behind) {
            drawSprite(entries[i], frame);
            continue;
        }
        // Neighbouring hidden sprites share one layer, which the cone then cuts.
        if (!inLayer) {
            layerOk = beginLayer(frame);
            inLayer = true;
        }
        if (layerOk) drawSprite(entries[i], frame);
        bool lastOfRun = i + 1 == entries.size() || !entries[i + 1].sprite->behindFieldOfView;
        if (lastOfRun) {
            if (layerOk) endLayer(frame, vision.cone);
            inLayer = false;
        }
    }
    if (vision.darkness) drawDarkness(frame, vision);
}

void WorldView::drawSprite(const Entry& e, const WorldFrame& frame) {
    const auto& s = *e.sprite;
    engine::Vec3 scale = e.object->lossyScale();
    Vec2 half{std::abs(s.size.x * scale.x) / 2, std::abs(s.size.y * scale.y) / 2};
    if (half.x <= 0 || half.y <= 0) return;
    SDL_FPoint c = frame.toPixels(e.object->position().xy());
    float reach = std::hypot(half.x, half.y) * kCullMargin * frame.pixelsPerUnit;
    if (c.x + reach < 0 || c.y + reach < 0 || c.x - reach > static_cast<float>(frame.width) ||
        c.y - reach > static_cast<float>(frame.height))
        return;
    float theta = e.object->rotationZ() * engine::kDegToRad;
    float cs = std::cos(theta), sn = std::sin(theta), ppu = frame.pixelsPerUnit;
    float f = (s.flipX != (scale.x < 0)) ? -1.0f : 1.0f;
    Affine t;
    t.origin = c;
    t.u = {f * cs * ppu, -f * sn * ppu};
    t.v = {-sn * ppu, -cs * ppu};
    painter_->setTransform(t);
    looks_->draw(*painter_, s.sprite, GroupTint::colourFor(*e.object, s.color), half, kWorldCorner);
}

bool WorldView::beginLayer(const WorldFrame& frame) {
    SDL_Renderer& r = painter_->sdl();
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
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&r, 0, 0, 0, 0);
    SDL_RenderClear(&r);
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_BLEND);
    return true;
}

void WorldView::endLayer(const WorldFrame& frame, const std::vector<Vec2>& cone) {
    SDL_Renderer& r = painter_->sdl();
    // The cone is the fan of its apex and rim; one that sweeps a full turn is its rim alone.
    auto turn = [&](size_t i, size_t j) {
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

    // Everything outside the outline is cleared row by row (even-odd crossings), with plain rectangles: the
    // software renderer fills those at memory speed, where large triangles cost it a test per pixel of their
    // bounding box.
    outside_.clear();
    const size_t n = outline_.size();
    for (int y = 0; y < frame.height; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        crossings_.clear();
        for (size_t i = 0; i < n; ++i) {
            const SDL_FPoint p = outline_[i], q = outline_[(i + 1) % n];
            if ((p.y <= yc) != (q.y <= yc))
                crossings_.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(crossings_.begin(), crossings_.end());
        int cursor = 0;
        for (size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            const int from = std::clamp(static_cast<int>(std::lround(crossings_[k])), 0, frame.width);
            const int to = std::clamp(static_cast<int>(std::lround(crossings_[k + 1])), 0, frame.width);
            if (from > cursor) outside_.push_back(SDL_Rect{cursor, y, from - cursor, 1});
            cursor = std::max(cursor, to);
        }
        if (cursor < frame.width) outside_.push_back(SDL_Rect{cursor, y, frame.width - cursor, 1});
    }
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&r, 0, 0, 0, 0);
    SDL_RenderFillRects(&r, outside_.data(), static_cast<int>(outside_.size()));
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(&r, nullptr);
    SDL_RenderCopy(&r, layer_, nullptr, nullptr);
}

void WorldView::drawDarkness(const WorldFrame& frame, const Vision& vision) {
    Affine t;
    t.origin = frame.toPixels({0, 0});
    t.u = {frame.pixelsPerUnit, 0};
    t.v = {0, -frame.pixelsPerUnit};
    painter_->setTransform(t);
    Color dark = vision.darknessColor;
    float r = std::max(0.0f, vision.radius);
    float far = static_cast<float>(frame.width + frame.height) / frame.pixelsPerUnit * 2 +
                engine::distance(vision.centre, frame.centre);
    // The edge of the opening fades over its outer quarter, like light falling off.
    int segments = std::clamp(static_cast<int>(r * frame.pixelsPerUnit), 24, 160);
    if (r > 0) painter_->ring(vision.centre, r * 0.75f, r, withAlpha(dark, 0), dark, segments);
    painter_->ring(vision.centre, std::max(r, 0.001f), far, dark, dark, segments);
    if (r <= 0) painter_->circle(vision.centre, 0.01f, dark);
}

}  // namespace jelly::render
