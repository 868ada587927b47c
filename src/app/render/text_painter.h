#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/font_cache.h"
#include "app/render/rich_text.h"
#include "platform/engine/theme.h"

namespace jelly::render {

// Where and how a block of text is drawn, in output pixels.
struct TextBox {
    SDL_FRect rect{};
    float pixels = 24;  // font size
    engine::Color color = engine::Theme::ink;
    enum class Align { Left, Center, Right } align = Align::Center;
    bool bold = false;
    bool wrap = true;
};

// Lays rich text out in a box (word wrap, alignment, vertical centring) and draws it with cached textures.
class TextPainter {
  public:
    TextPainter(SDL_Renderer& sdl, FontCache& fonts) : sdl_(&sdl), fonts_(&fonts) {}
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws the text; returns the pixel width of its widest line (0 when nothing could be drawn).
    float draw(std::string_view text, const TextBox& box);
    // The width of plain text in pixels, for carets and the like.
    float measure(std::string_view text, float pixels, bool bold);
    // Drops the textures no frame used since the last call.
    void endFrame();

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = true;
    };
    struct Piece {
        std::string text;
        engine::Color color;
        bool bold;
        float width;
        bool newline;  // a forced break before this piece
    };
    const Cached* texture(const TextRun& run, int pixels);
    std::vector<Piece> split(const std::vector<TextRun>& runs, int pixels);

    SDL_Renderer* sdl_;
    FontCache* fonts_;
    std::unordered_map<std::string, Cached> cache_;
};

}  // namespace jelly::render
