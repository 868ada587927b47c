#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/theme.h"

namespace jelly::engine {

// A text on a screen object; rich-text colour and bold tags stay in the string as written.
class Text : public Component {
  public:
    enum class Align { Left, Center, Right };
    explicit Text(std::string content = {}, float size = 24, Color tint = Theme::ink)
        : text(std::move(content)), fontSize(size), color(tint) {}
    std::string text;
    float fontSize;
    Color color;
    Align align = Align::Center;
    bool bold = false;
};

}  // namespace jelly::engine
