#pragma once

#include <SDL.h>

#include <vector>

#include "app/render/canvas_fit.h"
#include "app/render/screen_layout.h"

namespace jelly::engine {
class Scene;
}

namespace jelly::render {

class WorldView;

// The camera screen's views: each panel "CameraView<k>" shows the world through the camera "CCTV<k>" while
// that camera is shown, with no vision cone and no darkness (a camera sees what is there).
class CameraViews {
  public:
    static void draw(const engine::Scene& scene, const std::vector<ScreenItem>& items, const CanvasFit& fit,
                     WorldView& world, SDL_Renderer* sdl);
};

}  // namespace jelly::render
