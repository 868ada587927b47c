#pragma once

#include <array>
#include <string>

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"

namespace jelly::tasks {

// The word panel: three words are shown as hints, one of the first two half hidden as the word to type on a
// nine-key keyboard that holds its letters.
class PasswordPanel : public TaskMiniGame {
  public:
    void start() override;
    // Bound to each key with its own label: adds the letter while the entry is short enough.
    void addLetter(const std::string& letter);
    // Bound to the enter key: the right word (any case) completes, any other clears the entry.
    void submit();

    // Three word hints, then the masked target word.
    std::array<engine::ObjectId, 4> tipsText{};
    std::array<int, 3> tips{};
    std::array<engine::ObjectId, 9> keyButtons{};
    engine::ObjectId entryField = 0;
    std::string realPass;
    int realPassID = 0;
    std::string wrong, movedSound;

  private:
    std::string entry() const;
    void setEntry(const std::string& text);
    void play(const std::string& sound);
};

}  // namespace jelly::tasks
