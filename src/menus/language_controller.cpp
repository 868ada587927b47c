#include "menus/language_controller.h"

#include "menus/menu_tunables.h"
#include "menus/system_language.h"
#include "platform/engine/client.h"

namespace jelly::menus {

namespace {

struct LanguageState {
    int languageID = 1;
    std::optional<int> runOverride;
    std::optional<std::string> systemLanguage;
};

LanguageState& state(engine::Client& client) {
    return client.state().get<LanguageState>();
}

constexpr const char* kKey = "language";

}  // namespace

void LanguageController::start() {
    invoke("SetLanguage", MenuTunables::setLanguageDelay, [this] { applyStoredLanguage(); });
}

void LanguageController::applyStoredLanguage() {
    const int id = setting(client());
    languageID(client()) = id;
    select(client(), id);
}

int LanguageController::setting(engine::Client& client) {
    auto& s = state(client);
    if (s.runOverride) return *s.runOverride;
    // Read once and kept, so a language given earlier through setSystemLanguage() keeps the
    // environment from being consulted.
    if (!s.systemLanguage) s.systemLanguage = SystemLanguage::fromEnvironment();
    const int fallback = SystemLanguage::defaultSetting(*s.systemLanguage);
    // With system language "es" the fallback is 0: a missing entry or a stored 7 gives 0, while a
    // stored 1 stays 1.
    const int stored = client.settings().getInt(kKey, fallback);
    // Anything but the two values is no choice of the player's.
    return stored == 0 || stored == 1 ? stored : fallback;
}

void LanguageController::select(engine::Client& client, int id) {
    // Setting and locale index run opposite ways; any other id leaves the current locale alone.
    if (id == 1) client.localization().select(0);
    if (id == 0) client.localization().select(1);
}

int& LanguageController::languageID(engine::Client& client) {
    return state(client).languageID;
}

void LanguageController::overrideForRun(engine::Client& client, int id) {
    // Nothing is written to the settings here, so the player's stored choice survives the run.
    state(client).runOverride = id;
    languageID(client) = id;
    select(client, id);
}

void LanguageController::clearOverride(engine::Client& client) {
    state(client).runOverride.reset();
}

void LanguageController::setSystemLanguage(engine::Client& client, std::string code) {
    state(client).systemLanguage = std::move(code);
}

}  // namespace jelly::menus
