/*
 * Looks a player property up by key and passes it on only as a 32-bit integer that
 * isValidPlayerValue accepts for that key.
 */
#include "appearance/player_values.h"

#include <string>

#include "platform/engine/log.h"
#include "protocol/player_keys.h"

namespace jelly::appearance {

std::optional<std::int32_t> PlayerValues::get(const realtime::Properties& table, std::string_view key,
                                              engine::Log& log) {
    auto it = table.find(std::string(key));
    if (it == table.end() || it->second.isNull()) return std::nullopt;
    // A null pointer here means another stored type, so it is tested before v is read.
    const auto* v = it->second.get<std::int32_t>();
    if (!v || !protocol::isValidPlayerValue(key, *v)) {
        log.warning("Ignored player property " + std::string(key) + " = " + it->second.toString() +
                    " (not a valid value).");
        return std::nullopt;
    }
    return *v;
}

}  // namespace jelly::appearance
