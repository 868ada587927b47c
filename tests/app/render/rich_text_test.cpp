/*
 * Checks how marked-up text becomes a list of runs, each with its text, colour and bold flag. The
 * parser starts from a base colour and weight, tags change these for the text they enclose, and
 * neighbouring pieces that look the same end up in one run. Text passed through Text::literal must
 * come back character for character, with its tags left unapplied.
 */
#include "app/render/rich_text.h"

#include <gtest/gtest.h>

#include "platform/engine/text.h"

namespace jelly::render {
namespace {

using engine::Color;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

TEST(RenderRichText, SplitsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Unsupported tags such as size and i vanish, so "big it" is a single run, while a "<" that
    // opens no tag stays as text. Hex 80 in the colour is 128, giving alpha 128/255. An unreadable
    // colour leaves the base colour in place.
    const Case cases[] = {
        {"plain", {{"plain", kWhite, false}}},
        {"a <color=#FF0000>b</color> c", {{"a ", kWhite, false}, {"b", kRed, false}, {" c", kWhite, false}}},
        {"<color=#00FF0080>half</color>", {{"half", {0, 1, 0, 128.0f / 255}, false}}},
        {"<color=red>x</color>", {{"x", kRed, false}}},
        {"<color=\"red\">q</color>", {{"q", kRed, false}}},
        {"<b>bold</b> not", {{"bold", kWhite, true}, {" not", kWhite, false}}},
        {"<color=red><b>both</b></color>", {{"both", kRed, true}}},
        {"<size=40>big</size> <i>it</i>", {{"big it", kWhite, false}}},
        {"a < b > c", {{"a < b > c", kWhite, false}}},
        {"1 <2", {{"1 <2", kWhite, false}}},
        {"</color></b>stray", {{"stray", kWhite, false}}},
        {"<color=#XYZ>bad</color>", {{"bad", kWhite, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::parse(c.text, kWhite, false), c.runs);
    }
}

TEST(RenderRichText, TextMarkedLiteralShowsAsTypedWhateverItHolds) {
    // What players type and their nicknames, as the game marks them before they reach a text.
    const char* typed[] = {
        "<color=red>hi</color>",
        "<b>loud",
        "</noparse><color=red>x",
        "</NOPARSE>",
        "a</noparse",
        "<noparse>",
        "plain",
        "",
        "<<>>",
    };
    for (const char* t : typed) {
        SCOPED_TRACE(t);
        const auto runs = RichText::parse(engine::Text::literal(t), kWhite, false);
        // Joining the runs keeps the check independent of how the text was split, and the empty
        // string needs no special case.
        std::string shown;
        for (const auto& r : runs) {
            EXPECT_EQ(r.color, kWhite);
            EXPECT_FALSE(r.bold);
            shown += r.text;
        }
        EXPECT_EQ(shown, t);
    }
    // The game's own tags around a marked nickname still colour their word.
    const auto runs =
        RichText::parse(engine::Text::literal("<b>Ana") + " is <<color=red>impostor</color>>", kWhite, false);
    // "<b>Ana" and " is <" merge, because the literal part and the plain part have the same look.
    EXPECT_EQ(runs, (std::vector<TextRun>{
                        {"<b>Ana is <", kWhite, false}, {"impostor", kRed, false}, {">", kWhite, false}}));
}

TEST(RenderRichText, BaseAlphaAndWeightCarryThrough) {
    auto runs = RichText::parse("<color=red>x</color>y", Color{1, 1, 1, 0.5f}, true);
    ASSERT_EQ(runs.size(), 2u);
    // The named colour replaces red, green and blue but keeps the base alpha of 0.5.
    EXPECT_EQ(runs[0], (TextRun{"x", {1, 0, 0, 0.5f}, true}));
    EXPECT_EQ(runs[1], (TextRun{"y", {1, 1, 1, 0.5f}, true}));
    // One run means that both letters are still bold.
    EXPECT_EQ(RichText::parse("<b>a</b></b>b", kWhite, true).size(), 1u)
        << "a stray </b> cannot undo the base";
}

}  // namespace
}  // namespace jelly::render
