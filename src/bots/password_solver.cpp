#include "bots/password_solver.h"

#include <cctype>

#include "bots/screen_reading.h"
#include "tasks/task_names.h"

namespace jelly::bots {

namespace {
using T = tasks::TaskNames;

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A hint fits the masked word when it is as long and agrees on every letter that is not hidden.
bool fits(const std::string& mask, const std::string& word) {
    if (word.empty() || word.size() != mask.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (mask[i] != '?' && upper(mask[i]) != upper(word[i])) return false;
    return true;
}
}  // namespace

std::optional<std::string> PasswordSolver::next(const engine::GameObject& root) {
    const std::string masked = ScreenReading::text(root, std::string(T::passTipPrefix) + "4");
    if (!ScreenReading::find(root, std::string(T::passEntry))) return std::nullopt;
    std::string word;
    for (int i = 1; i <= 3 && word.empty(); ++i) {
        const std::string hint = ScreenReading::text(root, std::string(T::passTipPrefix) + std::to_string(i));
        if (fits(masked, hint)) word = hint;
    }
    if (word.empty()) return std::string();
    const std::string typed = ScreenReading::text(root, std::string(T::passEntry));
    bool onTrack = typed.size() <= word.size();
    for (size_t i = 0; onTrack && i < typed.size(); ++i) onTrack = upper(typed[i]) == upper(word[i]);
    // Done, or a slip: the enter key sends it (a wrong word clears the entry).
    if (!onTrack || typed.size() == word.size()) return std::string(T::passEnter);
    const std::string letter(1, upper(word[typed.size()]));
    for (int k = 1; k <= 9; ++k) {
        const std::string key = std::string(T::passKeyPrefix) + std::to_string(k);
        if (upper(ScreenReading::text(root, key).c_str()[0]) == letter[0] && ScreenReading::usable(root, key))
            return key;
    }
    return std::string();
}

}  // namespace jelly::bots
