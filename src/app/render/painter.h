#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace jelly::render {

using engine::Color;
using engine::Vec2;

// Maps a look's own units (centred on the object, y up) to output pixels: p = origin + x*u + y*v.
struct Affine {
    SDL_FPoint origin{0, 0};
    SDL_FPoint u{1, 0};
    SDL_FPoint v{0, -1};
    SDL_FPoint apply(Vec2 p) const {
        return {origin.x + p.x * u.x + p.y * v.x, origin.y + p.x * u.y + p.y * v.y};
    }
    // Output pixels per look unit (the larger axis), for choosing how finely to cut curves.
    float pixelsPerUnit() const;
};

// Soft filled shapes on an SDL renderer: convex polygons get a one-pixel fading rim so edges look smooth.
class Painter {
  public:
    explicit Painter(SDL_Renderer& sdl) : sdl_(&sdl) {}

    SDL_Renderer& sdl() const { return *sdl_; }
    void setTransform(const Affine& t) { transform_ = t; }
    const Affine& transform() const { return transform_; }
    // Multiplies every colour drawn (used to fade or grey out a whole object).
    void setTint(Color tint) { tint_ = tint; }
    // Turns colours grey as well, for controls that cannot be used.
    void setGreyed(bool greyed) { greyed_ = greyed; }
    bool greyed() const { return greyed_; }

    // A convex polygon in look units, any winding.
    void polygon(std::span<const Vec2> points, Color c);
    void ellipse(Vec2 centre, float rx, float ry, Color c);
    void circle(Vec2 centre, float r, Color c) { ellipse(centre, r, r, c); }
    void rect(Vec2 min, Vec2 max, Color c);
    void roundedRect(Vec2 min, Vec2 max, float radius, Color c);
    // A thick segment with square ends.
    void line(Vec2 a, Vec2 b, float width, Color c);
    // A ring from radius r0 (colour c0) to r1 (colour c1): soft glows and shadows. Rings that must meet
    // without seams pass the same segment count; 0 picks one from the inner radius.
    void ring(Vec2 centre, float r0, float r1, Color c0, Color c1, int segments = 0);
    // The n corners of the polygon ring() draws for a circle of radius r, in output pixels.
    void circleOutline(Vec2 centre, float r, size_t n, std::vector<SDL_FPoint>& out) const;
    // Raw triangles already in output pixels, three vertices each.
    void pixelTriangles(std::span<const SDL_Vertex> vertices);

    SDL_Color toSdl(Color c) const;
    // Points around an ellipse, enough that the curve looks round at the current scale.
    void ellipsePoints(Vec2 centre, float rx, float ry, std::vector<Vec2>& out) const;
    size_t ellipseSegments(float rx, float ry) const;

  private:
    // Triangles filling the convex polygon in inner_ (output pixels), added to scratch_.
    void sliceInside(SDL_Color solid);

    SDL_Renderer* sdl_;
    Affine transform_{};
    Color tint_{1, 1, 1, 1};
    bool greyed_ = false;
    // Kept between calls so drawing a shape does not allocate.
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_FPoint> inner_, outer_;
    std::vector<Vec2> shape_;
};

// Colour helpers for looks.
Color shade(Color c, float factor);
Color mix(Color a, Color b, float t);
Color withAlpha(Color c, float a);

}  // namespace jelly::render
