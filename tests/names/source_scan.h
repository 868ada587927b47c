#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jelly::names {

// A source file's text with every string and character literal blanked, so that wire strings, keys and
// displayed texts (which keep their spelling on purpose) are never read as names; line breaks stay.
std::string withoutLiterals(std::string_view source);

// One place where a borrowed word stands in code or a comment.
struct BorrowedUse {
    std::string file;
    int line = 0;
    std::string word;
    std::string text;
};

// The lines of `code` (already without literals) that hold any of `words` (lower case), case-insensitively.
std::vector<BorrowedUse> findBorrowed(std::string_view file, std::string_view code,
                                      const std::vector<std::string>& words);

// The word list and the excluded names tables, read from the committed list file: "[words]" and
// "[names tables]" sections, one entry a line, '#' starts a comment.
struct BorrowedList {
    std::vector<std::string> words;
    std::vector<std::string> namesTables;
};
BorrowedList readBorrowedList(std::string_view text);

}  // namespace jelly::names
