#pragma once

#include <array>
#include <string>

namespace jelly::engine {

// The two locales of the game and the one selected: index 0 English ("en-GB"), index 1 Spanish.
class Localization {
  public:
    static constexpr std::array<const char*, 2> kLocales = {"en-GB", "es"};

    int selected() const { return selected_; }
    // Selects a locale by index; out-of-range indexes are ignored.
    void select(int index) {
        if (index >= 0 && index < static_cast<int>(kLocales.size())) selected_ = index;
    }
    const char* code() const { return kLocales[static_cast<size_t>(selected_)]; }
    // The text for the selected locale.
    const std::string& pick(const std::string& english, const std::string& spanish) const {
        return selected_ == 1 ? spanish : english;
    }

  private:
    int selected_ = 0;
};

}  // namespace jelly::engine
