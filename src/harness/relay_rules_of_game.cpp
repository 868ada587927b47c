#include "harness/relay_rules_of_game.h"

#include "protocol/event_codes.h"
#include "protocol/remote_calls.h"

namespace jelly::harness {

namespace {

server::RelayRule ruleOf(protocol::Authority authority, std::size_t at) {
    using protocol::Authority;
    using Kind = server::RelayRule::Kind;
    switch (authority) {
        case Authority::HostOnly:
            return {Kind::HostOnly, 0};
        case Authority::RefereeOnly:
            return {Kind::RefereeOnly, 0};
        case Authority::SenderOwnsAvatar:
        case Authority::SenderOwnsAvatarWithRole:
            return {Kind::SenderOwnsObjectAt, at};
        case Authority::SenderIsPlayer:
            return {Kind::SenderIsActorAt, at};
        // Roles and presence are the game's truth: the referee judges them, not the service.
        case Authority::Anyone:
        case Authority::SenderHasRole:
        case Authority::SenderInRoom:
            break;
    }
    return {Kind::Anyone, 0};
}

}  // namespace

server::RelayRules relayRulesOfGame() {
    server::RelayRules rules;
    for (const auto& e : protocol::eventCodes()) rules.events[e.code] = ruleOf(e.authority, e.avatarAt);
    for (const auto& c : protocol::kRemoteCalls) {
        const auto rule = ruleOf(c.authority, c.playerAt);
        if (rule.kind != server::RelayRule::Kind::Anyone) rules.calls[std::string(c.name)] = rule;
    }
    return rules;
}

}  // namespace jelly::harness
