#pragma once

#include <SDL.h>

#include <vector>

namespace jelly::render {

// The pixels of a box that lie outside a closed outline, as rectangles of whole rows. The software renderer
// fills rectangles at memory speed, where large triangles cost it a test per pixel of their bounding box.
class OutsideRows {
  public:
    // Replaces out with rectangles covering every pixel of the box whose centre is outside the outline
    // (even-odd); an empty outline leaves the whole box. Rows alike merge into one rectangle.
    void collect(const std::vector<SDL_FPoint>& outline, const SDL_Rect& box, std::vector<SDL_Rect>& out);

  private:
    struct Crossing {
        int y;
        float x;
    };
    std::vector<Crossing> crossings_;  // kept between calls so a frame does not allocate
};

}  // namespace jelly::render
