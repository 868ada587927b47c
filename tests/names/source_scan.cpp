#include "source_scan.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace jelly::names {

namespace {

// Blanks text[from, to) but its line breaks.
void blank(std::string& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < text.size(); ++i)
        if (text[i] != '\n') text[i] = ' ';
}

// A comment that quotes a stored name ("Fusil1") quotes a string, not a name of ours: blank what stands
// between two quotes on one line of the comment.
void blankQuotedInComment(std::string& text, std::size_t from, std::size_t to) {
    std::size_t open = std::string::npos;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] == '\n') {
            open = std::string::npos;
        } else if (text[i] == '"') {
            if (open == std::string::npos) {
                open = i;
            } else {
                blank(text, open + 1, i);
                open = std::string::npos;
            }
        }
    }
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

std::string withoutLiterals(std::string_view source) {
    std::string text(source);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            const auto end = line ? text.find('\n', i) : text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + (line ? 0 : 2);
            blankQuotedInComment(text, i, stop);
            i = stop;
        } else if (c == '"') {
            std::size_t end = i + 1;
            if (i > 0 && text[i - 1] == 'R') {
                // A raw string ends at )delimiter" whatever it holds.
                const auto open = text.find('(', i);
                const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
                const auto found = open == std::string::npos ? std::string::npos : text.find(close, open);
                end = found == std::string::npos ? n : found + close.size();
            } else {
                while (end < n && text[end] != '"' && text[end] != '\n') end += text[end] == '\\' ? 2u : 1u;
                end = std::min(n, end + 1);
            }
            blank(text, i + 1, end - 1);
            i = end;
        } else if (c == '\'') {
            // After a digit or letter it separates digits (1'000) rather than opening a character.
            if (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])) != 0) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < n && text[end] != '\'' && text[end] != '\n') end += text[end] == '\\' ? 2u : 1u;
            end = std::min(n, end + 1);
            blank(text, i + 1, end - 1);
            i = end;
        } else {
            ++i;
        }
    }
    return text;
}

std::vector<BorrowedUse> findBorrowed(std::string_view file, std::string_view code,
                                      const std::vector<std::string>& words) {
    std::vector<BorrowedUse> found;
    std::istringstream lines{std::string(code)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string low = lower(line);
        for (const auto& word : words)
            if (low.find(word) != std::string::npos)
                found.push_back({std::string(file), number, word, trimmed(line)});
    }
    return found;
}

BorrowedList readBorrowedList(std::string_view text) {
    BorrowedList list;
    std::vector<std::string>* section = nullptr;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto hash = line.find('#');
        const std::string entry = trimmed(hash == std::string::npos ? line : line.substr(0, hash));
        if (entry.empty()) continue;
        if (entry == "[words]")
            section = &list.words;
        else if (entry == "[names tables]")
            section = &list.namesTables;
        else if (section != nullptr)
            section->push_back(section == &list.words ? lower(entry) : entry);
    }
    return list;
}

}  // namespace jelly::names
