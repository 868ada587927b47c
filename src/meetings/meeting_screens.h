#pragma once

namespace jelly::engine {
class TemplateRegistry;
}

namespace jelly::meetings {

// The meeting's screens as templates: the suspects screen, the two alerts, the emergency panel, the voting
// screen with its ten seats, the meeting timer, the vote's confirmation and the vote tokens.
struct MeetingScreens {
    static void registerTemplates(engine::TemplateRegistry& templates);
};

}  // namespace jelly::meetings
