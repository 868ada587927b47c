#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/theme.h"

namespace jelly::render {

// Opens the DejaVu fonts at the pixel sizes asked for and keeps them open; a missing font is reported once.
class FontCache {
  public:
    using Warn = std::function<void(const std::string&)>;
    static constexpr const char* kDefaultFolder = engine::Theme::fontFolder;

    explicit FontCache(std::filesystem::path folder = kDefaultFolder, Warn warn = {});
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at that size in pixels; nullptr when it cannot be opened (text is then skipped).
    TTF_Font* get(int pixels, bool bold);

  private:
    std::filesystem::path folder_;
    Warn warn_;
    bool ttfReady_ = false;
    bool warned_[2] = {false, false};
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace jelly::render
