#pragma once

#include <array>
#include <string_view>

namespace jelly::tasks {

// The word panel's fixed words: each word, its masked form ('?' for a hidden letter) and the nine letters
// of its keyboard, which hold the word's letters in upper case.
struct PasswordWords {
    struct Word {
        std::string_view pass, passHidden, passKeyboard;
    };
    static constexpr std::array<Word, 7> words = {{
        {"smoke", "s??ke", "AMDETSKSO"},
        {"job", "j?b", "TROSBCJUL"},
        {"master", "m??ter", "GSAHTEMBR"},
        {"pass", "pa??", "SRSTPGGAX"},
        {"item", "i?em", "IFGMSETCX"},
        {"lake", "l?ke", "ESACELNNK"},
        {"rat", "?at", "TOCAZRGHT"},
    }};
    // The hints come from words 1 to this one; the others are never drawn.
    static constexpr int lastDrawn = 5;
};

}  // namespace jelly::tasks
