/*
 * Builds the complement of a polygon row by row: edges are turned into crossings, the crossings
 * are sorted by row and then by x, and one sweep down the box emits the gaps between the filled
 * pairs. Crossings and box rows advance together through one index, so the sort has to come before
 * the sweep.
 */
#include "app/render/outside_rows.h"

#include <algorithm>
#include <cmath>

namespace jelly::render {

void OutsideRows::collect(const std::vector<SDL_FPoint>& outline, const SDL_Rect& box,
                          std::vector<SDL_Rect>& out) {
    out.clear();
    const size_t n = outline.size();
    const int left = box.x, right = box.x + box.w;
    // Only the last rectangle pushed is tried for merging, so rows with a single span of equal x
    // and width stack into one.
    auto add = [&](int x, int y, int w) {
        if (!out.empty()) {
            SDL_Rect& last = out.back();
            if (last.x == x && last.w == w && last.y + last.h == y) {
                ++last.h;
                return;
            }
        }
        out.push_back(SDL_Rect{x, y, w, 1});
    };
    // Each edge hands its crossings (at the pixel centres) to the rows it spans, so a row costs only its own
    // crossings.
    crossings_.clear();
    const int top = box.y, bottom = box.y + box.h;
    for (size_t i = 0; i < n; ++i) {
        const SDL_FPoint p = outline[i], q = outline[(i + 1) % n];
        const float lo = std::min(p.y, q.y), hi = std::max(p.y, q.y);
        // The row range is rounded outwards and cut to the box; the test on each row centre below
        // decides exactly.
        const int from = std::max(top, static_cast<int>(std::floor(lo - 0.5f)));
        const int to = std::min(bottom - 1, static_cast<int>(std::ceil(hi - 0.5f)));
        for (int y = from; y <= to; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            // The half-open test counts a corner lying on a row centre once, and a level edge
            // never passes it, so the division by q.y - p.y cannot be by zero.
            if ((p.y <= yc) != (q.y <= yc))
                crossings_.push_back({y, p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y)});
        }
    }
    std::sort(crossings_.begin(), crossings_.end(),
              [](const Crossing& a, const Crossing& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    size_t next = 0;
    for (int y = top; y < bottom; ++y) {
        const size_t first = next;
        while (next < crossings_.size() && crossings_[next].y == y) ++next;
        int cursor = left;
        // Crossings pair up as entry and exit. In a box from 0 to 10, crossings at 2.6 and 6.2
        // round to 3 and 6, leaving 0 to 3 and 6 to 10.
        for (size_t k = first; k + 1 < next; k += 2) {
            const int from = std::clamp(static_cast<int>(std::lround(crossings_[k].x)), left, right);
            const int to = std::clamp(static_cast<int>(std::lround(crossings_[k + 1].x)), left, right);
            if (from > cursor) add(cursor, y, from - cursor);
            cursor = std::max(cursor, to);
        }
        if (cursor < right) add(cursor, y, right - cursor);
    }
}

}  // namespace jelly::render
