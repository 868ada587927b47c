#include "sim/sim_settings.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "protocol/room_keys.h"

namespace jelly::sim {

std::map<std::string, float> SimSettings::parse(const std::vector<std::string>& texts, std::string& error) {
    std::map<std::string, float> values;
    for (const auto& text : texts) {
        const auto eq = text.find('=');
        if (eq == std::string::npos) {
            error = "--set \"" + text + "\": expected KEY=VALUE";
            return {};
        }
        const std::string key = text.substr(0, eq), number = text.substr(eq + 1);
        const auto* rule = protocol::findRoomSetting(key);
        if (!rule) {
            std::ostringstream keys;
            for (const auto& s : protocol::kRoomSettings) keys << ' ' << s.key;
            error =
                "--set \"" + text + "\": unknown room setting \"" + key + "\" (one of:" + keys.str() + ")";
            return {};
        }
        float value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // Comparing end with the text's end rejects trailing characters, as in "5x". The parser
        // accepts "inf" and "nan", hence the finite check.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
            !std::isfinite(value)) {
            error = "--set \"" + text + "\": \"" + number + "\" is not a number";
            return {};
        }
        if (value < rule->min || value > rule->max) {
            std::ostringstream range;
            range << rule->min << " to " << rule->max;
            error = "--set \"" + text + "\": " + key + " must be " + range.str();
            return {};
        }
        // The host sets the rules with the editor's plus and minus, which reach only the steps of a range.
        const float steps = (value - rule->min) / rule->step;
        // The tolerance absorbs float rounding. With a minimum of 0.5 and a step of 0.25, 1.25 is
        // 3 steps and passes, while 1.3 is 3.2 steps and fails.
        if (std::fabs(steps - std::round(steps)) > 1e-3f) {
            std::ostringstream grid;
            grid << rule->min << " in steps of " << rule->step;
            error = "--set \"" + text + "\": " + key + " goes from " + grid.str();
            return {};
        }
        // When a key is given twice, the later value wins.
        values[key] = value;
    }
    return values;
}

}  // namespace jelly::sim
