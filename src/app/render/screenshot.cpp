/*
 * Renders a scene into a memory surface that can be read back or saved as a PNG. The constructor
 * builds the surface, the SDL software renderer and the Renderer in that order, and stops at the
 * first failure with error_ set and renderer_ null, which is what ok tests. pixel and savePng read
 * the surface, so draw has to run first; capture goes through the whole sequence.
 */
#include "app/render/screenshot.h"

#include <SDL_image.h>

namespace jelly::render {

Screenshot::Screenshot(int width, int height, RendererOptions options) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        error_ = "the picture size must be positive";
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make the picture: ") + SDL_GetError();
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error_ = std::string("cannot draw into the picture: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(*sdl_, std::move(options));
}

Screenshot::~Screenshot() {
    renderer_.reset();  // its textures belong to the SDL renderer
    // The software renderer draws into the surface, so it goes before the surface is freed.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Screenshot::draw(const engine::Scene& scene) {
    if (!renderer_) return;
    renderer_->draw(scene);
    // SDL may queue drawing calls; presenting carries them out, so the surface holds the finished
    // frame.
    SDL_RenderPresent(sdl_);
}

SDL_Color Screenshot::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // pitch counts bytes and may include padding, so the row is found in bytes before x indexes
    // whole 32-bit pixels.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c{};
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Screenshot::savePng(const std::filesystem::path& file, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!surface_) return fail(error_);
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0)
        return fail("cannot write " + file.string() + ": " + IMG_GetError());
    return true;
}

bool Screenshot::capture(const engine::Scene& scene, int width, int height, const std::filesystem::path& file,
                         std::string* error) {
    Screenshot shot(width, height);
    if (!shot.ok()) {
        if (error) *error = shot.error();
        return false;
    }
    shot.draw(scene);
    return shot.savePng(file, error);
}

}  // namespace jelly::render
