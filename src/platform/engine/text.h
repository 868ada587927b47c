#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

    // Marks text that must show as written (what a player typed, a nickname): its '<' never opens a tag.
    // The text goes inside <noparse>..</noparse>; a closing tag inside it is broken up so it stays literal.
    static std::string literal(std::string_view plain) {
        static constexpr std::string_view kClose = "</noparse>";
        std::string out = "<noparse>";
        std::size_t i = 0;
        while (i < plain.size()) {
            if (plain.size() - i >= kClose.size() && lowerEquals(plain.substr(i, kClose.size()), kClose)) {
                // Close, a lone '<' (it opens no tag, since another '<' follows at once), open again,
                // then the rest of the typed closing tag as plain text.
                out += "</noparse><<noparse>";
                out += plain.substr(i + 1, kClose.size() - 1);
                i += kClose.size();
                continue;
            }
            out += plain[i++];
        }
        out += "</noparse>";
        return out;
    }

  private:
    static bool lowerEquals(std::string_view a, std::string_view lowerB) {
        for (std::size_t k = 0; k < a.size(); ++k) {
            char c = a[k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != lowerB[k]) return false;
        }
        return true;
    }
};

}  // namespace jelly::engine
