#pragma once

#include <optional>
#include <string>

#include "platform/engine/component.h"

namespace jelly::engine {
class Client;
}

namespace jelly::menus {

// Which of the two languages the client shows. The stored "language" is 1 for English and 0 for Spanish;
// English is locale index 0 and Spanish index 1.
class LanguageController : public engine::Component {
  public:
    // Applies the stored language a moment after the scene starts.
    void start() override;
    // Reads "language" (or its default), keeps it in languageID and selects its locale.
    void applyStoredLanguage();

    // The stored language, the run's override first, else the default from the system language.
    static int setting(engine::Client& client);
    // Selects the locale of a stored-language value (1 -> index 0, 0 -> index 1).
    static void select(engine::Client& client, int languageID);
    // The setting as last applied.
    static int& languageID(engine::Client& client);
    // For this run only the language is this one, whatever is stored (`jelly play --lang`).
    static void overrideForRun(engine::Client& client, int languageID);
    // The player chose a language: the run's override gives way to it.
    static void clearOverride(engine::Client& client);
    // The system language this client goes by; the process environment unless set (tests, bots).
    static void setSystemLanguage(engine::Client& client, std::string code);
};

}  // namespace jelly::menus
