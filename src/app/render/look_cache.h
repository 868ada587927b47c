#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/render/sprite_looks.h"

namespace jelly::render {

// One look as a cached picture would be drawn: which look, its colour, its size and where it stands.
struct LookRequest {
    std::string_view sprite;
    Color color;
    Vec2 half;          // half the size, in look units
    float corner;       // corner radius, in look units
    SDL_FPoint centre;  // in output pixels
    float pixelsPerUnit;
    bool flip = false;  // mirrored left to right
    float reach;        // how far from the centre, in pixels, the look may paint
};

// Upright looks drawn once into small pictures and then copied. The software renderer fills a look's many
// soft shapes slowly (each triangle costs it a temporary picture of its bounding box) but copies a picture
// at memory speed, and a round shows the same few looks frame after frame.
class LookCache {
  public:
    explicit LookCache(SDL_Renderer& sdl) : sdl_(&sdl) {}
    ~LookCache();
    LookCache(const LookCache&) = delete;
    LookCache& operator=(const LookCache&) = delete;

    // Copies the look's picture (drawing it first when new); false when the look is too large to keep, so
    // the caller draws it directly.
    bool draw(const SpriteLooks& looks, const LookRequest& request);
    // Draws with a painter of its own into a clear picture of w x h pixels and makes it a texture of sdl
    // that blends as drawn; nullptr when nothing was painted (blank says so) or it could not be made.
    static SDL_Texture* picture(SDL_Renderer& sdl, int w, int h, const std::function<void(Painter&)>& draw,
                                bool* blank = nullptr);
    // Forgets every picture (their textures belong to the SDL renderer).
    void clear();
    size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::string sprite;
        Uint32 rgb;
        int halfX, halfY, corner, pixelsPerUnit, side;
        bool flip;
        auto operator<=>(const Key&) const = default;
    };
    // A look's picture; a look that paints nothing keeps no texture and is skipped.
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool blank = false;
    };
    Entry make(const SpriteLooks& looks, const LookRequest& request, int side) const;

    SDL_Renderer* sdl_;
    std::map<Key, Entry> entries_;
    Key probe_{};
};

}  // namespace jelly::render
