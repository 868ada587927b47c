/*
 * Draws the world once more inside each camera panel on the screen, matching panels to scene
 * cameras by the ending of their names.
 */
#include "app/render/camera_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/vision.h"
#include "app/render/world_view.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene.h"

namespace jelly::render {

void CameraViews::draw(const engine::Scene& scene, const std::vector<ScreenItem>& items, const CanvasFit& fit,
                       WorldView& world, SDL_Renderer* sdl) {
    const std::string prefix = "CameraView";
    for (const auto& item : items) {
        const auto& name = item.object->name();
        if (name.rfind(prefix, 0) != 0) continue;
        // The rest of the name picks the camera: panel "CameraView2" looks for "CCTV2".
        const auto* spot = scene.find("CCTV" + name.substr(prefix.size()));
        const auto* camera = spot ? spot->getComponent<engine::Camera>() : nullptr;
        if (!camera || !spot->activeInHierarchy()) continue;
        const SDL_FRect r = fit.toPixels(item.rect);
        SDL_Rect viewport{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                          static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
        if (viewport.w <= 0 || viewport.h <= 0) continue;
        // SDL now clips to the panel and measures from its corner, so the frame needs only the
        // panel's size.
        SDL_RenderSetViewport(sdl, &viewport);
        WorldFrame frame;
        frame.centre = spot->position().xy();
        // orthographicSize is half the visible height: 180 pixels at size 3 give 30 pixels per
        // unit. The floor prevents division by zero.
        frame.pixelsPerUnit =
            static_cast<float>(viewport.h) / (2 * std::max(0.01f, camera->orthographicSize));
        frame.width = viewport.w;
        frame.height = viewport.h;
        world.draw(scene, frame, Vision{});
        // Null restores the full output for later drawing.
        SDL_RenderSetViewport(sdl, nullptr);
    }
}

}  // namespace jelly::render
