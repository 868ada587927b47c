/*
 * Derives a lowercase language code from the locale variables, with the lookup passed in so that
 * it can be replaced.
 */
#include "menus/system_language.h"

#include <cctype>
#include <cstdlib>

namespace jelly::menus {

std::string SystemLanguage::code(const Lookup& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value || !*value) continue;
        std::string out;
        // Stops at the first non-letter: "en_US" gives "en". The unsigned char casts keep negative
        // char values out of the cctype functions, where they are undefined.
        for (const char* p = value; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        return out;
    }
    return {};
}

std::string SystemLanguage::fromEnvironment() {
    return code([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace jelly::menus
