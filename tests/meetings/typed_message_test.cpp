/*
 * Checks how Meeting::typedSteps cuts a tagged text into the strings shown one after another. Each
 * case compares the complete list, so an extra, missing or half-written step fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meetings/meeting.h"
#include "platform/engine/text.h"

namespace jelly::meetings {
namespace {

// The typed message shows one more character at each step, and never the marks of its tags.
TEST(TypedMessageTest, EachStepShowsOneMoreCharacterWithItsTagsWhole) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> steps;
    };
    // The literal form wraps the name in noparse tags, so a step that stops inside the name must
    // still close them.
    const std::string bob = engine::Text::literal("Bo");
    // A closing colour tag arrives together with the next character, not as a step of its own.
    const std::vector<Case> cases = {
        {"plain", "ab", {"a", "ab"}},
        {"accented letters are one step each", "ñé", {"ñ", "ñé"}},
        {"a literal name stays literal while typed",
         bob + " x",
         {"<noparse>B</noparse>", "<noparse>Bo</noparse>", bob + " ", bob + " x"}},
        {"a literal '<' in a name is a character",
         engine::Text::literal("<b"),
         {"<noparse><</noparse>", "<noparse><b</noparse>"}},
        {"a colour tag appears whole", "<color=red>a</color>b", {"<color=red>a", "<color=red>a</color>b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Meeting::typedSteps(c.text), c.steps);
    }
}

}  // namespace
}  // namespace jelly::meetings
