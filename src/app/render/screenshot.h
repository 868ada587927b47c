#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/render/renderer.h"

namespace jelly::render {

// An off-screen picture: a software renderer on a memory surface, so drawing needs no display.
class Screenshot {
  public:
    Screenshot(int width, int height, RendererOptions options = {});
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // False when the surface or renderer could not be made; error() tells why.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The renderer drawing into this picture (vision, looks); only valid when ok().
    Renderer& renderer() { return *renderer_; }

    // Draws one frame of the scene into the picture.
    void draw(const engine::Scene& scene);
    // The colour at a pixel; transparent black outside the picture.
    SDL_Color pixel(int x, int y) const;
    // Writes the picture as a PNG; false (and the reason in error) when it cannot.
    bool savePng(const std::filesystem::path& file, std::string* error = nullptr) const;

    // Draws the scene once at that size and writes the PNG.
    static bool capture(const engine::Scene& scene, int width, int height, const std::filesystem::path& file,
                        std::string* error = nullptr);

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

}  // namespace jelly::render
