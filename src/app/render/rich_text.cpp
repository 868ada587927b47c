/*
 * Turns tagged text into styled runs in one pass. The parser gathers characters until a tag ends
 * the stretch, flushes them with the style in force, and only then changes that style. Colours
 * nest on a stack whose bottom is the base colour, and weight is a depth counter, so closing a tag
 * returns to what surrounded it. Malformed tags never fail the parse.
 */
#include "app/render/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/engine/theme.h"

namespace jelly::render {

namespace {
using engine::Color;

// Names are stored in lower case because parseColor lowers its input before comparing.
struct NamedColor {
    std::string_view name;
    Color color;
};
// The colour names rich text understands. The game's own texts use green and blue over dark panels, where
// the pure tones are hard to read, so those two take the theme's readable tones.
constexpr std::array<NamedColor, 17> kNamed{{
    {"red", {1, 0, 0, 1}},
    {"green", engine::Theme::goodInk},
    {"blue", engine::Theme::detectiveInk},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    {"navy", {0, 0, 0.5f, 1}},
}};

// Gives -1 for a character that is no hex digit, which parseColor uses to reject the whole value.
// The cast to unsigned char keeps std::tolower defined for negative chars.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Strips one matching pair only; the size check keeps a lone quote from counting as both ends.
std::string_view trimQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

std::optional<Color> RichText::parseColor(std::string_view value) {
    value = trimQuotes(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes 1, 128/255, 0,
        // 1.
        std::array<float, 4> ch{1, 1, 1, 1};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    std::string name = lower(value);
    for (const auto& n : kNamed)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::vector<TextRun> RichText::parse(std::string_view text, Color base, bool bold) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{base};
    int boldDepth = bold ? 1 : 0;
    std::string current;
    // Has to run before the colour stack or bold depth changes, since it reads both for text
    // already gathered. Neighbours of equal style are joined, so a dropped tag does not split a
    // run.
    auto flush = [&] {
        if (current.empty()) return;
        Color c = colors.back();
        bool b = boldDepth > 0;
        if (!runs.empty() && runs.back().color == c && runs.back().bold == b)
            runs.back().text += current;
        else
            runs.push_back({std::move(current), c, b});
        current.clear();
    };
    size_t i = 0;
    bool literal = false;
    while (i < text.size()) {
        if (literal) {
            // Inside <noparse>: everything up to its closing tag is text, tags included.
            size_t end = i;
            // The closing tag is 10 characters long and matches in any case. Without one, the rest
            // of the string is taken as text.
            while (end < text.size() && !(text[end] == '<' && lower(text.substr(end, 10)) == "</noparse>"))
                ++end;
            current.append(text.substr(i, end - i));
            i = end < text.size() ? end + 10 : end;
            literal = false;
            continue;
        }
        if (text[i] != '<') {
            current += text[i++];
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // "a < b" is not a tag: it has no '>' before the next '<'.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            current += text[i++];
            continue;
        }
        std::string tag = lower(text.substr(i + 1, close - i - 1));
        std::string_view raw = text.substr(i + 1, close - i - 1);
        // "<>" and "< b>" are not tags: only the '<' is consumed here, and the rest follows as
        // ordinary characters.
        if (tag.empty() || tag.find(' ') == 0) {
            current += text[i++];
            continue;
        }
        flush();
        if (tag.rfind("color=", 0) == 0) {
            // An unreadable colour still pushes an entry, so its closing tag pops that one and not
            // an outer colour.
            Color c = parseColor(raw.substr(6)).value_or(colors.back());
            // Text faded as a whole stays faded inside tags: with a base alpha of 0.5, "#FF0000"
            // is drawn at 0.5.
            c.a *= base.a;
            colors.push_back(c);
        } else if (tag == "/color") {
            // The base colour is never popped, so colors.back() stays valid after surplus closing
            // tags.
            if (colors.size() > 1) colors.pop_back();
        } else if (tag == "b") {
            ++boldDepth;
        } else if (tag == "noparse") {
            literal = true;
        } else if (tag == "/b") {
            // The floor is the weight passed in, so a stray closing tag cannot thin text that was
            // bold from the start.
            if (boldDepth > (bold ? 1 : 0)) --boldDepth;
        }
        i = close + 1;
    }
    flush();
    return runs;
}

}  // namespace jelly::render
