#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/render/font_cache.h"
#include "app/render/painter.h"
#include "app/render/screen_view.h"
#include "app/render/sprite_looks.h"
#include "app/render/text_painter.h"
#include "app/render/vision.h"
#include "app/render/world_view.h"
#include "platform/engine/scene.h"
#include "platform/engine/theme.h"

namespace jelly::render {

// How a renderer is set up.
struct RendererOptions {
    std::filesystem::path fontFolder = FontCache::kDefaultFolder;
    FontCache::Warn warn;  // where problems such as a missing font are told; standard error when empty
    Color background = engine::Theme::night;  // used when no camera is active
};

// Draws whole frames of a scene on an SDL renderer (a window's or an off-screen surface's):
// the world through the active camera, the vision, then the screens on the letterboxed 1280x720 canvas.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer& sdl, RendererOptions options = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the renderer's current output (it does not present it).
    void draw(const engine::Scene& scene);

    // Vision, in world units; both off by default.
    void setVision(Vision vision) { vision_ = std::move(vision); }
    const Vision& vision() const { return vision_; }
    void setVisionCone(std::vector<Vec2> fan) { vision_.cone = std::move(fan); }
    void clearVisionCone() { vision_.cone.clear(); }
    void setDarkness(Vec2 centre, float radius) {
        vision_.darkness = true;
        vision_.centre = centre;
        vision_.radius = radius;
    }
    void clearDarkness() { vision_.darkness = false; }

    // The window's pointer, for the buttons' hover and pressed looks.
    void setPointer(PointerState pointer) { screens_.setPointer(std::move(pointer)); }

    // Lines shown in a small box at the bottom middle (frames per second, ping, ...), where it covers
    // none of the round's controls nor the task list; empty hides it.
    void setOverlay(std::vector<std::string> lines) { overlay_ = std::move(lines); }
    // The box's output pixels on an output of that size; empty while there are no lines.
    SDL_FRect overlayArea(int width, int height);

    // The looks by sprite name; add to it to give new sprites their look.
    SpriteLooks& looks() { return looks_; }

    // The name of the topmost usable control under an output pixel of this renderer; empty when none.
    std::string hitTest(const engine::Scene& scene, float x, float y) const;
    // The same for an output of a given size.
    static std::string hitTest(const engine::Scene& scene, float x, float y, int width, int height);

  private:
    void drawOverlay(int width, int height);

    SDL_Renderer* sdl_;
    RendererOptions options_;
    FontCache fonts_;
    Painter painter_;
    TextPainter text_;
    SpriteLooks looks_;
    WorldView world_;
    ScreenView screens_;
    Vision vision_;
    std::vector<std::string> overlay_;
};

}  // namespace jelly::render
