#include "app/render/painter.h"

#include <algorithm>
#include <cmath>

namespace jelly::render {

namespace {
constexpr float kPi = 3.14159265358979f;
// Width in pixels of the fading rim that smooths polygon edges.
constexpr float kRimPixels = 1.0f;

SDL_Vertex vertex(SDL_FPoint p, SDL_Color c) {
    return SDL_Vertex{p, c, SDL_FPoint{0, 0}};
}
}  // namespace

float Affine::pixelsPerUnit() const {
    return std::max(std::hypot(u.x, u.y), std::hypot(v.x, v.y));
}

Color shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

SDL_Color Painter::toSdl(Color c) const {
    c = {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a};
    if (greyed_) {
        float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = mix(c, Color{l, l, l, c.a * 0.7f}, 0.75f);
    }
    auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

size_t Painter::ellipseSegments(float rx, float ry) const {
    const float px = std::max(std::abs(rx), std::abs(ry)) * transform_.pixelsPerUnit();
    return static_cast<size_t>(std::clamp(static_cast<int>(px * 0.8f), 10, 96));
}

void Painter::ellipsePoints(Vec2 centre, float rx, float ry, std::vector<Vec2>& out) const {
    const size_t n = ellipseSegments(rx, ry);
    out.clear();
    for (size_t i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
}

void Painter::polygon(std::span<const Vec2> points, Color c) {
    size_t n = points.size();
    if (n < 3 || c.a <= 0) return;
    auto& p = inner_;
    p.resize(n);
    for (size_t i = 0; i < n; ++i) p[i] = transform_.apply(points[i]);
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-4f) return;
    float side = area > 0 ? 1.0f : -1.0f;
    // Outward direction at each corner: the mean of the two edge normals.
    auto& out = outer_;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const auto& prev = p[(i + n - 1) % n];
        const auto& cur = p[i];
        const auto& next = p[(i + 1) % n];
        auto normal = [side](SDL_FPoint a, SDL_FPoint b) {
            float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            if (len < 1e-6f) return SDL_FPoint{0, 0};
            return SDL_FPoint{side * dy / len, -side * dx / len};
        };
        SDL_FPoint n0 = normal(prev, cur), n1 = normal(cur, next);
        float nx = n0.x + n1.x, ny = n0.y + n1.y, len = std::hypot(nx, ny);
        if (len > 1e-6f) nx /= len, ny /= len;
        out[i] = {cur.x + nx * kRimPixels, cur.y + ny * kRimPixels};
    }
    SDL_Color solid = toSdl(c);
    SDL_Color clear = solid;
    clear.a = 0;
    scratch_.clear();
    if (n <= 4) {
        // Triangles and quadrilaterals keep the fan, which the renderer fills as a rectangle where it is one.
        for (size_t i = 1; i + 1 < n; ++i)
            scratch_.insert(scratch_.end(),
                            {vertex(p[0], solid), vertex(p[i], solid), vertex(p[i + 1], solid)});
    } else {
        sliceInside(solid);
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        scratch_.push_back(vertex(p[i], solid));
        scratch_.push_back(vertex(p[j], solid));
        scratch_.push_back(vertex(out[j], clear));
        scratch_.push_back(vertex(p[i], solid));
        scratch_.push_back(vertex(out[j], clear));
        scratch_.push_back(vertex(out[i], clear));
    }
    SDL_RenderGeometry(sdl_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
}

void Painter::sliceInside(SDL_Color solid) {
    // The inside is cut into slices swept along the shape's longer side, from its first corner on that
    // side to its last, merging the two sides between them (a convex shape is monotone in every direction).
    // The software renderer spends a test on every pixel of a triangle's bounding box, and a fan from one
    // corner would give each of its many thin triangles a box as large as the whole shape.
    const size_t n = inner_.size();
    float minX = inner_[0].x, maxX = inner_[0].x, minY = inner_[0].y, maxY = inner_[0].y;
    for (const auto& q : inner_) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    const bool across = maxX - minX >= maxY - minY;
    auto along = [&](size_t i) { return across ? inner_[i].x : inner_[i].y; };
    size_t start = 0, end = 0;
    for (size_t i = 1; i < n; ++i) {
        if (along(i) < along(start)) start = i;
        if (along(i) > along(end)) end = i;
    }
    size_t a = (start + 1) % n, b = (start + n - 1) % n;
    scratch_.push_back(vertex(inner_[start], solid));
    scratch_.push_back(vertex(inner_[a], solid));
    scratch_.push_back(vertex(inner_[b], solid));
    for (size_t made = 1; made + 2 < n; ++made) {
        const size_t nextA = (a + 1) % n, nextB = (b + n - 1) % n;
        // Both sides run from the first corner to the last; neither may pass it onto the other's side.
        const bool takeA = b == end || (a != end && along(nextA) <= along(nextB));
        const size_t next = takeA ? nextA : nextB;
        scratch_.push_back(vertex(inner_[a], solid));
        scratch_.push_back(vertex(inner_[b], solid));
        scratch_.push_back(vertex(inner_[next], solid));
        (takeA ? a : b) = next;
    }
    // Neighbouring slices share an edge, and the software renderer takes two such triangles in a row for a
    // quadrilateral of its own (which here it fills wrongly); every other slice first, then the rest, keeps
    // the shared edges apart.
    const size_t inside = scratch_.size() / 3;
    scratch_.reserve(2 * scratch_.size());
    for (size_t i = 0; i < inside; i += 2)
        for (size_t k = 0; k < 3; ++k) scratch_.push_back(scratch_[3 * i + k]);
    for (size_t i = 1; i < inside; i += 2)
        for (size_t k = 0; k < 3; ++k) scratch_.push_back(scratch_[3 * i + k]);
    scratch_.erase(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(3 * inside));
}

void Painter::ellipse(Vec2 centre, float rx, float ry, Color c) {
    ellipsePoints(centre, rx, ry, shape_);
    polygon(shape_, c);
}

void Painter::rect(Vec2 min, Vec2 max, Color c) {
    // Upright rectangles (floors, walls, seams, panels) are filled as rectangles: the software renderer fills
    // those row by row, where a triangle costs it a test per pixel, and their edges sit on the pixel grid.
    if (transform_.u.y == 0 && transform_.v.x == 0) {
        if (c.a <= 0) return;
        const SDL_FPoint a = transform_.apply(min), b = transform_.apply(max);
        const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        if (r.w <= 0 || r.h <= 0) return;
        const SDL_Color s = toSdl(c);
        SDL_SetRenderDrawColor(sdl_, s.r, s.g, s.b, s.a);
        // An opaque fill replaces what lies below; without blending the software renderer writes it at
        // memory speed instead of mixing every pixel.
        if (s.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(sdl_, &r);
        if (s.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        return;
    }
    Vec2 pts[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    polygon(pts, c);
}

void Painter::roundedRect(Vec2 min, Vec2 max, float radius, Color c) {
    float w = max.x - min.x, h = max.y - min.y;
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (radius * transform_.pixelsPerUnit() < 0.75f) return rect(min, max, c);
    int steps = std::clamp(static_cast<int>(radius * transform_.pixelsPerUnit() * 0.5f), 2, 16);
    auto& pts = shape_;
    pts.clear();
    const Vec2 corners[4] = {{max.x - radius, max.y - radius},
                             {min.x + radius, max.y - radius},
                             {min.x + radius, min.y + radius},
                             {max.x - radius, min.y + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= steps; ++i) {
            float a = (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(steps)) * kPi / 2;
            pts.push_back({corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)});
        }
    polygon(pts, c);
}

void Painter::line(Vec2 a, Vec2 b, float width, Color c) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len < 1e-6f) return;
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Vec2 pts[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    polygon(pts, c);
}

void Painter::circleOutline(Vec2 centre, float r, size_t n, std::vector<SDL_FPoint>& out) const {
    out.clear();
    for (size_t i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(transform_.apply({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}));
    }
}

void Painter::ring(Vec2 centre, float r0, float r1, Color c0, Color c1, int segments) {
    size_t n = segments > 2 ? static_cast<size_t>(segments) : ellipseSegments(r0, r0);
    circleOutline(centre, r0, n, inner_);
    circleOutline(centre, r1, n, outer_);
    SDL_Color s0 = toSdl(c0), s1 = toSdl(c1);
    scratch_.clear();
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        SDL_FPoint a = inner_[i], b = inner_[j], d = outer_[i], e = outer_[j];
        scratch_.insert(scratch_.end(), {vertex(a, s0), vertex(b, s0), vertex(e, s1)});
        scratch_.insert(scratch_.end(), {vertex(a, s0), vertex(e, s1), vertex(d, s1)});
    }
    SDL_RenderGeometry(sdl_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
}

void Painter::pixelTriangles(std::span<const SDL_Vertex> vertices) {
    if (vertices.size() < 3) return;
    SDL_RenderGeometry(sdl_, nullptr, vertices.data(), static_cast<int>(vertices.size() / 3 * 3), nullptr, 0);
}

}  // namespace jelly::render
