/*
 * Lays out rich text in a box and draws it with SDL from a cache of word textures. draw parses the
 * text into runs, split cuts these into words and measures them, and draw then packs the words
 * into lines and copies their textures. Measuring a word already creates its texture, which the
 * drawing pass looks up again. Looking up a texture marks it as used; endFrame drops the unmarked
 * ones and clears the marks, so it belongs after a frame's drawing.
 */
#include "app/render/text_painter.h"

#include <algorithm>
#include <cmath>

namespace jelly::render {

namespace {
// Textures kept at most; past this the cache starts over, so odd frames cannot grow it without bound.
constexpr size_t kMaxCached = 4096;

bool blank(std::string_view s) {
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

Uint8 byte(float f) {
    return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

TextPainter::~TextPainter() {
    for (auto& [key, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

void TextPainter::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

const TextPainter::Cached* TextPainter::texture(const TextRun& run, int pixels) {
    // Colour is left out of the key, so a word in two colours shares one texture. The separator
    // keeps "A1" at size 2 apart from "A" at size 12.
    std::string key = run.text + '\x1f' + std::to_string(pixels) + (run.bold ? "b" : "r");
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = true;
        return it->second.texture ? &it->second : nullptr;
    }
    if (cache_.size() >= kMaxCached) {
        for (auto& [k, c] : cache_)
            if (c.texture) SDL_DestroyTexture(c.texture);
        // This invalidates pointers returned earlier, so callers use a result at once and split
        // copies the width out.
        cache_.clear();
    }
    Cached entry;
    if (TTF_Font* font = fonts_->get(pixels, run.bold)) {
        // Drawn white once; the colour is applied when the texture is used.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = SDL_CreateTextureFromSurface(sdl_, s);
            entry.w = s->w;
            entry.h = s->h;
            SDL_FreeSurface(s);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failed render is stored too, with a null texture, so it is not tried again while the entry
    // lasts.
    auto& stored = cache_[key] = entry;
    return stored.texture ? &stored : nullptr;
}

float TextPainter::measure(std::string_view text, float pixels, bool bold) {
    TTF_Font* font = fonts_->get(static_cast<int>(std::lround(pixels)), bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// A line break makes no piece of its own but marks the next one, even across runs. "a\n\nb" gives
// "a", an empty piece and "b", the last two with breaks, so three lines.
std::vector<TextPainter::Piece> TextPainter::split(const std::vector<TextRun>& runs, int pixels) {
    std::vector<Piece> pieces;
    bool pendingBreak = false;
    for (const auto& run : runs) {
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                if (pendingBreak) pieces.push_back({"", run.color, run.bold, 0, true});
                pendingBreak = true;
                ++i;
                continue;
            }
            // A word and the spaces after it travel together.
            size_t end = i;
            while (end < t.size() && t[end] != ' ' && t[end] != '\n') ++end;
            while (end < t.size() && t[end] == ' ') ++end;
            Piece p{t.substr(i, end - i), run.color, run.bold, 0, pendingBreak};
            pendingBreak = false;
            if (blank(p.text)) {
                p.width = measure(p.text, static_cast<float>(pixels), p.bold);
            } else if (const Cached* c = texture({p.text, p.color, p.bold}, pixels)) {
                p.width = static_cast<float>(c->w);
            }
            pieces.push_back(std::move(p));
            i = end;
        }
    }
    // A break at the very end still opens an empty last line, which counts in the vertical
    // centring.
    if (pendingBreak && !runs.empty()) pieces.push_back({"", runs.back().color, runs.back().bold, 0, true});
    return pieces;
}

float TextPainter::draw(std::string_view text, const TextBox& box) {
    int pixels = std::clamp(static_cast<int>(std::lround(box.pixels)), 1, 300);
    TTF_Font* regular = fonts_->get(pixels, false);
    if (!regular || text.empty()) return 0;
    auto runs = RichText::parse(text, box.color, box.bold);
    auto pieces = split(runs, pixels);

    // The lines point into pieces, so pieces must not change from here on.
    std::vector<std::vector<const Piece*>> lines(1);
    std::vector<float> widths(1, 0);
    for (const auto& p : pieces) {
        // A line's first piece is not wrapped, so a word wider than the box still gets placed. In
        // a box of 100, 60 plus 40 fits and 60 plus 45 wraps.
        bool overflow = box.wrap && !lines.back().empty() && widths.back() + p.width > box.rect.w + 0.5f;
        if (p.newline || overflow) {
            lines.emplace_back();
            widths.push_back(0);
        }
        lines.back().push_back(&p);
        widths.back() += p.width;
    }
    float lineHeight = static_cast<float>(TTF_FontLineSkip(regular));
    // Two lines of 30 in a box 100 high start 20 down; text taller than the box sticks out equally
    // above and below.
    float y = box.rect.y + (box.rect.h - lineHeight * static_cast<float>(lines.size())) / 2;
    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l, y += lineHeight) {
        float w = widths[l];
        // Trailing spaces do not count when aligning.
        if (!lines[l].empty() && blank(lines[l].back()->text)) w -= lines[l].back()->width;
        widest = std::max(widest, w);
        float x = box.rect.x;
        if (box.align == TextBox::Align::Center) x += (box.rect.w - w) / 2;
        if (box.align == TextBox::Align::Right) x += box.rect.w - w;
        for (const Piece* p : lines[l]) {
            if (!blank(p->text))
                if (const Cached* c = texture({p->text, p->color, p->bold}, pixels)) {
                    // The texture is white and shared, so its colour and alpha are set again
                    // before each copy.
                    SDL_SetTextureColorMod(c->texture, byte(p->color.r), byte(p->color.g), byte(p->color.b));
                    SDL_SetTextureAlphaMod(c->texture, byte(p->color.a));
                    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(c->w),
                                  static_cast<float>(c->h)};
                    SDL_RenderCopyF(sdl_, c->texture, nullptr, &dst);
                }
            x += p->width;
        }
    }
    return widest;
}

}  // namespace jelly::render
