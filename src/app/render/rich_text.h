#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace jelly::render {

// A stretch of text that shares one colour and weight.
struct TextRun {
    std::string text;
    engine::Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits a string with <color=...>, </color>, <b> and </b> tags into runs; text inside <noparse> and
// </noparse> is shown as written; other tags are dropped.
class RichText {
  public:
    // Parses text over a base colour and weight; a '<' that opens no tag stays as written.
    static std::vector<TextRun> parse(std::string_view text, engine::Color base, bool bold);
    // Reads "#RRGGBB", "#RRGGBBAA" or a colour name; nothing when it is neither.
    static std::optional<engine::Color> parseColor(std::string_view value);
};

}  // namespace jelly::render
