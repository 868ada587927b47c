#pragma once

#include <SDL.h>

#include <vector>

#include "app/render/outside_rows.h"
#include "app/render/painter.h"
#include "app/render/vision.h"

namespace jelly::render {

// Draws the darkness: a circular opening whose edge fades into full darkness, and everything beyond it
// covered.
class DarknessView {
  public:
    explicit DarknessView(Painter& painter) : painter_(&painter) {}
    ~DarknessView();
    DarknessView(const DarknessView&) = delete;
    DarknessView& operator=(const DarknessView&) = delete;

    // centre: the opening's centre in output pixels; the output is width x height pixels.
    void draw(SDL_FPoint centre, float pixelsPerUnit, int width, int height, const Vision& vision);

  private:
    // Makes sure edge_ shows the fading ring for that radius, colour and cut; false when it cannot.
    bool prepareEdge(float radius, float pixelsPerUnit, Color dark, int segments);
    // Copies the parts of edge_ that hold the ring, its top left corner at corner.
    void copyEdge(SDL_Point corner, float centreX, float centreY, float outer, float inner, int width,
                  int height);

    Painter* painter_;
    OutsideRows rows_;
    std::vector<SDL_FPoint> outline_;
    std::vector<SDL_Rect> outside_;
    // The fading ring drawn once as a picture, and what it was drawn for.
    SDL_Texture* edge_ = nullptr;
    int edgeSide_ = 0;
    float edgeRadius_ = -1, edgeScale_ = 0;
    Color edgeColour_{};
    // The radius and scale of the frame before: while they change the ring is drawn shape by shape.
    float lastRadius_ = -1, lastScale_ = 0;
};

}  // namespace jelly::render
