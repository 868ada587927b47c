#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/screen_controls.h"
#include "station_fixture.h"
#include "tasks/minigames/password_panel.h"
#include "tasks/minigames/password_words.h"

namespace jelly::tasks::test {
namespace {

class CodePanelTest : public StationTest {
  protected:
    // Closes the panel and opens the same station again, with a frame after each step so that the
    // change shows before it is checked. The arguments only label the failure message; they do not
    // choose the station.
    void reopen(int taskId, int sub) {
        press("TaskClose");
        client_->frame();
        ASSERT_FALSE(opened());
        tapE();
        client_->frame();
        ASSERT_TRUE(opened()) << "task " << taskId << " station " << sub;
    }
    void pressTimes(const std::string& control, int n) {
        for (int i = 0; i < n; ++i) press(control);
    }
};

// The numbers panel.

TEST_F(CodePanelTest, NumbersCompleteOnThePressThatMatchesTheThirdWhateverTheOrder) {
    openStation(5, 1);
    // Set them last to first; every press before the last leaves the panel open.
    for (int i = 3; i >= 1; --i) {
        const std::string button = "Number" + std::to_string(i);
        const int target = std::stoi(shown("NumberTip" + std::to_string(i)));
        ASSERT_GE(target, 1);
        ASSERT_LE(target, 4);
        while (shown(button) != std::to_string(target)) {
            EXPECT_FALSE(tablet()) << "before " << button << " matched";
            press(button);
        }
    }
    ASSERT_TRUE(tablet());
    for (const char* control : {"Number1", "Number2", "Number3", "TaskClose"})
        EXPECT_FALSE(engine::controls::canPress(scene(), control)) << control;
    press("TabletConfirm");
    client_->runFor(1.5);
    EXPECT_EQ(state().gameData->totalTasksCompleted, 1);
}

TEST_F(CodePanelTest, NumbersCountToFiveAndRoundToOneAndTheTargetsDiffer) {
    openStation(5, 2);
    const std::set<std::string> targets{shown("NumberTip1"), shown("NumberTip2"), shown("NumberTip3")};
    EXPECT_EQ(targets.size(), 3u);
    // The number goes up to 5 although the targets stop at 4, so it has to be able to pass a value
    // that never matches and come round to 1.
    for (const char* expected : {"2", "3", "4", "5", "1"}) {
        press("Number1");
        EXPECT_EQ(shown("Number1"), expected);
    }
    EXPECT_FALSE(tablet()) << "the other two still show 1, and the targets differ";
}

TEST_F(CodePanelTest, NumbersStartFreshWhenReopened) {
    openStation(5, 3);
    // Moves the number away from its starting 1, so a value kept from the last opening would show
    // as 3.
    pressTimes("Number2", 2);
    ASSERT_EQ(shown("Number2"), "3");
    reopen(5, 3);
    EXPECT_EQ(shown("Number2"), "1");
}

// The word panel.

// The word to type: the hint (of the first two) whose letters fit the masked word.
std::string targetWord(const std::string& mask, const std::string& a, const std::string& b) {
    // A '?' fits any letter, while the other letters and the length must agree: "c?t" fits "cat"
    // but not "cart" or "dot". If both hints fit, the first is taken; an empty result means that
    // neither does.
    auto fits = [&mask](const std::string& w) {
        if (w.size() != mask.size()) return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (mask[i] != '?' && mask[i] != w[i]) return false;
        return true;
    };
    return fits(a) ? a : fits(b) ? b : std::string();
}

class PasswordTest : public CodePanelTest {
  protected:
    void typeOnKeys(const std::string& word) {
        for (char letter : word) {
            // The keys show capitals, so the letter is raised before the search. The cast to
            // unsigned char is needed because toupper is undefined for negative values other than
            // EOF.
            const std::string upper(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
            bool found = false;
            // Stops at the first key that shows the letter, so a letter is entered once even if
            // two keys carry it.
            for (int k = 1; k <= 9 && !found; ++k)
                if (shown("PassKey" + std::to_string(k)) == upper) {
                    press("PassKey" + std::to_string(k));
                    found = true;
                }
            ASSERT_TRUE(found) << "no key for " << letter;
        }
    }
    std::string word() { return targetWord(shown("PassTip4"), shown("PassTip1"), shown("PassTip2")); }
};

TEST_F(PasswordTest, TheHintsComeFromWordsOneToFiveAndTheMaskedWordIsOneOfTheFirstTwo) {
    openStation(4, 1);
    for (int opening = 0; opening < 12; ++opening) {
        std::set<std::string> hints;
        for (int i = 1; i <= 3; ++i) {
            const std::string hint = shown("PassTip" + std::to_string(i));
            const auto it = std::find_if(PasswordWords::words.begin(), PasswordWords::words.end(),
                                         [&hint](const auto& w) { return w.pass == hint; });
            ASSERT_NE(it, PasswordWords::words.end()) << hint;
            const auto number = it - PasswordWords::words.begin();
            EXPECT_TRUE(number >= 1 && number <= 5) << hint;
            hints.insert(hint);
        }
        EXPECT_EQ(hints.size(), 3u);
        auto& game = *scene().find("task")->getComponent<PasswordPanel>();
        const auto& target =
            PasswordWords::words[static_cast<size_t>(game.tips[static_cast<size_t>(game.realPassID)])];
        EXPECT_LE(game.realPassID, 1);
        EXPECT_EQ(shown("PassTip4"), target.passHidden);
        for (size_t k = 0; k < 9; ++k)
            EXPECT_EQ(shown("PassKey" + std::to_string(k + 1)), std::string(1, target.passKeyboard[k]));
        reopen(4, 1);
    }
}

TEST_F(PasswordTest, AWrongWordClearsTheEntryAndTheRightOneCompletes) {
    openStation(4, 2);
    const std::string w = word();
    ASSERT_FALSE(w.empty());
    // Leaves off the last letter, so a correct beginning must still be refused. The check for an
    // empty word comes first because size() - 1 would wrap around on one.
    typeOnKeys(w.substr(0, w.size() - 1));
    press("PassEnter");
    EXPECT_EQ(shown("PassEntry"), "");
    EXPECT_FALSE(tablet());
    typeOnKeys(w);
    // The length also shows that nothing of the refused entry was left in front of the new one.
    EXPECT_EQ(shown("PassEntry").size(), w.size());
    press("PassEnter");
    EXPECT_TRUE(tablet());
    EXPECT_FALSE(engine::controls::canPress(scene(), "TaskClose"));
}

TEST_F(PasswordTest, TheWordIsTakenInLowerCaseTooAndTheEntryStopsAtTenLetters) {
    openStation(4, 3);
    auto& game = *scene().find("task")->getComponent<PasswordPanel>();
    pressTimes("PassKey1", 11);
    EXPECT_EQ(shown("PassEntry").size(), 10u) << "an eleventh letter is not added";
    press("PassEnter");
    EXPECT_EQ(shown("PassEntry"), "");
    for (char c : word()) game.addLetter(std::string(1, c));
    press("PassEnter");
    EXPECT_TRUE(tablet());
}

// The clock panel.

class ClockTest : public CodePanelTest {
  protected:
    // The marked clock (1 to 3), as the screen shows it; 0 when none or several are marked.
    int marked() {
        // A second mark turns `found` into -1, and a third leaves it there because -1 counts as
        // true. Marks on clocks 1 and 3 thus give 1, then -1, and 0 is returned.
        int found = 0;
        for (int i = 1; i <= 3; ++i)
            if (scene().find("ClockMark" + std::to_string(i))) found = found ? -1 : i;
        return std::max(found, 0);
    }
    // Skips the three characters "12:" and reads the minutes, so "12:07" gives 7.
    int targetMinutes(int clock) { return std::stoi(shown("ClockTip" + std::to_string(clock)).substr(3)); }
};

TEST_F(ClockTest, SettingTheMarkedClockToItsTimeCompletes) {
    openStation(8, 1);
    const int clock = marked();
    ASSERT_GE(clock, 1);
    const int minutes = targetMinutes(clock);
    pressTimes("ClockAdd", minutes + 1);
    press("ClockMinus");
    EXPECT_EQ(shown("ClockSet" + std::to_string(clock)), shown("ClockTip" + std::to_string(clock)));
    press("ClockDone");
    EXPECT_TRUE(tablet());
    for (const char* control : {"ClockAdd", "ClockMinus", "ClockDone", "TaskClose"})
        EXPECT_FALSE(engine::controls::canPress(scene(), control)) << control;
    press("TabletConfirm");
    client_->runFor(1.5);
    EXPECT_EQ(state().gameData->totalTasksCompleted, 1);
}

TEST_F(ClockTest, AWrongTimeClosesThePanelAndTheNextOpeningDrawsANewPuzzle) {
    openStation(8, 2);
    pressTimes("ClockAdd", 2);
    press("ClockDone");  // targets are 12:04 to 12:11, so 12:02 is always wrong
    EXPECT_TRUE(scene().find("TaskWrong"));
    EXPECT_FALSE(tablet());
    // The two short runs bracket the delay: the panel is still open after 0.1 seconds and closed
    // after 0.2.
    client_->runFor(0.1);
    EXPECT_TRUE(opened()) << "the panel stays a moment";
    client_->runFor(0.1);
    EXPECT_FALSE(opened());
    client_->runFor(1.0);
    EXPECT_FALSE(scene().find("TaskWrong")) << "the marker removes itself";
    tapE();
    client_->frame();
    ASSERT_TRUE(opened());
    // The 12:02 set before must be gone, so the marked clock starts at 12:00 again.
    EXPECT_EQ(shown("ClockSet" + std::to_string(marked())), "12:00");
}

TEST_F(ClockTest, TheSetTimeStaysWithinTheHourAndTheMarkedClockIsTheFirstOrSecond) {
    openStation(8, 3);
    press("ClockMinus");
    EXPECT_EQ(shown("ClockSet" + std::to_string(marked())), "12:00");
    // The minutes stop at either end and do not wrap: 65 presses from 12:00 end at 12:59, not at
    // 12:05.
    pressTimes("ClockAdd", 65);
    EXPECT_EQ(shown("ClockSet" + std::to_string(marked())), "12:59");
    std::set<int> seen;
    // Sixteen openings give the random mark room to fall on both clocks, which the last check
    // requires.
    for (int opening = 0; opening < 16; ++opening) {
        reopen(8, 3);
        const int clock = marked();
        EXPECT_TRUE(clock == 1 || clock == 2) << clock;
        seen.insert(clock);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_GE(targetMinutes(i), 4);
            EXPECT_LE(targetMinutes(i), 11);
            EXPECT_EQ(shown("ClockSet" + std::to_string(i)), "12:00");
        }
    }
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace jelly::tasks::test
