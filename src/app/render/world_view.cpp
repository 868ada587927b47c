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

float wrapAngle(float a) {
    while (a > kTwoPi / 2) a -= kTwoPi;
    while (a <= -kTwoPi / 2) a += kTwoPi;
    return a;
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
    // Clear everything outside the cone: extrude every rim edge away from the apex, and fill the gap of a
    // cone narrower than a full turn with a wedge.
    SDL_FPoint apex = frame.toPixels(cone[0]);
    float far = 4.0f * static_cast<float>(frame.width + frame.height) +
                std::hypot(apex.x - static_cast<float>(frame.width) / 2.0f,
                           apex.y - static_cast<float>(frame.height) / 2.0f);
    std::vector<float> angles;
    std::vector<SDL_FPoint> rim;
    for (size_t i = 1; i < cone.size(); ++i) {
        SDL_FPoint p = frame.toPixels(cone[i]);
        float dx = p.x - apex.x, dy = p.y - apex.y;
        float a =
            (std::abs(dx) + std::abs(dy) < 1e-4f && !angles.empty()) ? angles.back() : std::atan2(dy, dx);
        angles.push_back(a);
        rim.push_back(p);
    }
    auto farAt = [&](float a) { return SDL_FPoint{apex.x + far * std::cos(a), apex.y + far * std::sin(a)}; };
    SDL_Color none{0, 0, 0, 0};
    auto push = [&](SDL_FPoint p) { mask_.push_back(SDL_Vertex{p, none, SDL_FPoint{0, 0}}); };
    mask_.clear();
    auto extrude = [&](size_t i, size_t j) {
        SDL_FPoint fi = farAt(angles[i]), fj = farAt(angles[j]);
        push(rim[i]), push(rim[j]), push(fj);
        push(rim[i]), push(fj), push(fi);
    };
    float swept = 0;
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        extrude(i, i + 1);
        swept += wrapAngle(angles[i + 1] - angles[i]);
    }
    float closing = wrapAngle(angles.front() - angles.back());
    if (std::abs(swept + closing) > kTwoPi * 0.99f) {
        extrude(rim.size() - 1, 0);
    } else {
        float dir = swept >= 0 ? 1.0f : -1.0f;
        float gap = kTwoPi - std::abs(swept);
        int steps = std::max(1, static_cast<int>(std::ceil(gap / 0.4f)));
        for (int k = 0; k < steps; ++k) {
            float a0 = angles.back() + dir * gap * static_cast<float>(k) / static_cast<float>(steps);
            float a1 = angles.back() + dir * gap * static_cast<float>(k + 1) / static_cast<float>(steps);
            push(apex), push(farAt(a0)), push(farAt(a1));
        }
    }
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_NONE);
    painter_->pixelTriangles(mask_);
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
