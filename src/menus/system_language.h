#pragma once

#include <functional>
#include <string>

namespace jelly::menus {

// The device's system language, as the desktop tells it through LC_ALL, LC_MESSAGES and LANG.
class SystemLanguage {
  public:
    // Looks up an environment variable; nullptr when unset.
    using Lookup = std::function<const char*(const char*)>;

    // The language code of the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty ("es_ES.UTF-8"
    // gives "es"); empty when none is.
    static std::string code(const Lookup& lookup);
    // The process's own environment.
    static std::string fromEnvironment();
    // The stored language's default for a system language: 0 (Spanish) for Spanish, 1 (English) otherwise.
    static int defaultSetting(const std::string& code) { return code == "es" ? 0 : 1; }
};

}  // namespace jelly::menus
