#pragma once

#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "tasks/task_names.h"

namespace jelly::engine {
class Button;
}  // namespace jelly::engine

namespace jelly::tasks {

// The frame every mini-game screen shares.
struct MiniGameFrame {
    engine::ObjectId root{}, window{}, title{};
};

// What the task screens share: the mini-game frame, its close control and the sizes of both.
class TaskScreens {
  public:
    // The framed window of a mini-game and where its close control sits on it.
    static constexpr engine::Vec2 windowSize{760, 520};
    static constexpr engine::Vec2 closeOffset{338, 218};

    // A mini-game root: a dimmed full screen tagged "Task" with a framed window and a title.
    static MiniGameFrame miniGameFrame(const engine::ScreenBuilder& ui, engine::GameObject* parent,
                                       std::string_view name, const std::string& title,
                                       engine::ScreenLayer layer);
    // A mini-game's own component on its root, given the completion tablet and the sounds of opening and
    // completing, with the sound source it plays them on.
    template <class Game>
    static Game& addGame(engine::GameObject& root) {
        auto& game = root.addComponent<Game>();
        game.tablet = std::string(TaskNames::tabletTemplate);
        game.completed = std::string(TaskNames::completedSound);
        game.open = std::string(TaskNames::openSound);
        root.addComponent<engine::SoundSource>();
        return game;
    }
    // The line on a mini-game window that tells the player what to do, centred at a height on it.
    static engine::ObjectId hint(const engine::ScreenBuilder& ui, engine::GameObject& window,
                                 const std::string& text, float y, float width = 700);
    // A red "X" close control at a place on a window.
    static engine::Button& closeControl(const engine::ScreenBuilder& ui, engine::GameObject& window,
                                        std::string_view name, engine::Vec2 offset = closeOffset);
};

}  // namespace jelly::tasks
