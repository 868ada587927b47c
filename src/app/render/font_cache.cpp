/*
 * Opens fonts on first request and keeps them under clamped pixel size and weight until the cache
 * is destroyed. A failed open is stored too, as nullptr, so that size is not tried again.
 */
#include "app/render/font_cache.h"

#include <algorithm>
#include <iostream>

namespace jelly::render {

namespace {
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 300;
}  // namespace

FontCache::FontCache(std::filesystem::path folder, Warn warn)
    : folder_(std::move(folder)), warn_(std::move(warn)) {
    if (!warn_) warn_ = [](const std::string& m) { std::cerr << "jelly: " << m << "\n"; };
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) warn_(std::string("cannot start the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts have to be closed while the library is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* FontCache::get(int pixels, bool bold) {
    if (!ttfReady_) return nullptr;
    // Clamping before the key is built lets sizes 1 and 4 share one entry.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto path = folder_ / (bold ? engine::Theme::boldFont : engine::Theme::regularFont);
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixels);
    // One warning per weight, however many sizes fail.
    if (!font && !warned_[bold ? 1 : 0]) {
        warned_[bold ? 1 : 0] = true;
        warn_("cannot open the font " + path.string() + " (" + TTF_GetError() + "); text is not drawn");
    }
    fonts_[key] = font;
    return font;
}

}  // namespace jelly::render
