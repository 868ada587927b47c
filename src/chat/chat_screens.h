#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine
namespace jelly::core {
class GameData;
}

namespace jelly::chat {

// The chat's objects: the chat control with its unread marker, and the panel with its parts.
struct ChatScreenIds {
    engine::ObjectId root{}, control{}, newMsg{}, panel{}, background{}, scroll{}, content{}, input{}, send{};
};

// The parts of one chat line.
struct ChatLineIds {
    engine::ObjectId root{}, background{}, swatch{}, name{}, text{}, dead{};
};

// The list of notices at the screen's top edge, between the centre and the controls on the right.
struct NoticeListIds {
    engine::ObjectId root{}, content{};
};

// The parts of one notice: the plain variant and the variant with a face.
struct NoticeIds {
    engine::ObjectId root{}, normal{}, normalText{}, ico{}, head{}, icoText{};
};

// The chat's and the notices' screens, built with the screen builder and coloured from the theme.
class ChatScreens {
  public:
    // Turns the match scene's chat object into the chat: its control, its panel (closed) and its component;
    // hands the control and the unread marker to the match state.
    static ChatScreenIds build(engine::Scene& scene, engine::GameObject& chatObject, core::GameData& data);
    // The list of notices of the match scene.
    static NoticeListIds buildNotices(engine::Scene& scene);
    // A line of another player (mine false) or of the local player.
    static ChatLineIds line(engine::Scene& scene, engine::GameObject* parent, bool mine);
    static NoticeIds notice(engine::Scene& scene, engine::GameObject* parent);
    // The line and notice templates.
    static void registerTemplates(engine::TemplateRegistry& templates);
};

}  // namespace jelly::chat
