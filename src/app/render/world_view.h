#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/render/darkness_view.h"
#include "app/render/look_cache.h"
#include "app/render/outside_rows.h"
#include "app/render/painter.h"
#include "app/render/sprite_looks.h"
#include "app/render/vision.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"

namespace jelly::render {

// How the world maps to the output: the camera's centre and pixels per world unit.
struct WorldFrame {
    Vec2 centre{};
    float pixelsPerUnit = 1;
    int width = 0, height = 0;
    // A world point to output pixels.
    SDL_FPoint toPixels(Vec2 w) const {
        return {static_cast<float>(width) / 2 + (w.x - centre.x) * pixelsPerUnit,
                static_cast<float>(height) / 2 - (w.y - centre.y) * pixelsPerUnit};
    }
};

// Draws the world through the active camera. Order: sortingOrder ascending; within one order the higher z
// is drawn first, so a lower z lies on top (the camera looks down -z); then creation order.
class WorldView {
  public:
    WorldView(Painter& painter, const SpriteLooks& looks)
        : painter_(&painter), looks_(&looks), cache_(painter.sdl()), darkness_(painter) {}
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    // The first active object with an enabled camera; nullptr when none.
    static const engine::Camera* activeCamera(const engine::Scene& scene);
    // The camera's frame for an output of that size.
    static WorldFrame frameFor(const engine::Camera& camera, int width, int height);
    // Draws every sprite and then the darkness.
    void draw(const engine::Scene& scene, const WorldFrame& frame, const Vision& vision);

  private:
    struct Entry {
        const engine::SpriteRenderer* sprite;
        const engine::GameObject* object;
        float z;
    };
    // A sprite that is on screen: its half size in world units, its centre and how far it may paint, in
    // pixels.
    struct Placed {
        const Entry* entry;
        Vec2 half;
        SDL_FPoint centre;
        float reach;
    };
    std::optional<Placed> place(const Entry& e, const WorldFrame& frame) const;
    static SDL_Rect reachRect(const Placed& p, const WorldFrame& frame);
    void drawSprite(const Placed& p, const WorldFrame& frame);
    bool beginLayer(const WorldFrame& frame, const SDL_Rect& box);
    void endLayer(const WorldFrame& frame, const std::vector<Vec2>& cone, const SDL_Rect& box);

    Painter* painter_;
    const SpriteLooks* looks_;
    LookCache cache_;
    DarknessView darkness_;
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    // The cone's outline in pixels, and the rows of the layer outside it, kept between frames.
    std::vector<SDL_FPoint> outline_;
    OutsideRows rows_;
    std::vector<SDL_Rect> outside_;
    // The frame's sprites in drawing order, and one run of hidden ones, kept so frames do not allocate.
    std::vector<Entry> entries_;
    std::vector<Placed> placed_;
};

}  // namespace jelly::render
