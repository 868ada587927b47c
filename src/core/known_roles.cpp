#include "core/known_roles.h"

#include "platform/engine/client.h"

namespace jelly::core {

KnownRoles& KnownRoles::of(engine::Client& client) {
    return client.state().get<KnownRoles>();
}

void KnownRoles::forget() {
    told_.clear();
    drawn_.clear();
    counts_ = {};
}

void KnownRoles::learn(std::int32_t actor, std::int32_t role) {
    told_[actor] = role;
}

void KnownRoles::drew(std::int32_t actor, std::int32_t role) {
    drawn_[actor] = role;
}

std::optional<std::int32_t> KnownRoles::told(std::int32_t actor) const {
    const auto it = told_.find(actor);
    if (it == told_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::int32_t> KnownRoles::drawn(std::int32_t actor) const {
    const auto it = drawn_.find(actor);
    if (it == drawn_.end()) return told(actor);
    return it->second;
}

std::optional<std::int32_t> knownRole(engine::Client& client, std::int32_t actor) {
    return KnownRoles::of(client).told(actor);
}

std::optional<std::int32_t> drawnRole(engine::Client& client, std::int32_t actor) {
    return KnownRoles::of(client).drawn(actor);
}

}  // namespace jelly::core
