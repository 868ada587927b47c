#pragma once

#include <array>

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The numbers panel's objects: the three targets "NumberTip1".."NumberTip3" and the three number buttons
// "Number1".."Number3", each showing its own number.
struct NumbersScreen {
    engine::ObjectId root{}, window{}, close{};
    std::array<engine::ObjectId, 3> tips{}, numbers{};
};
// The word panel's objects: hints "PassTip1".."PassTip3", the masked word "PassTip4", the entry
// "PassEntry", keys "PassKey1".."PassKey9" (each labelled with its letter) and the enter key "PassEnter".
struct PasswordScreen {
    engine::ObjectId root{}, window{}, entry{}, enter{}, close{};
    std::array<engine::ObjectId, 4> tips{};
    std::array<engine::ObjectId, 9> keys{};
};
// The clock panel's objects: per clock its time to reach "ClockTip<i>", its set time "ClockSet<i>" and its
// marker "ClockMark<i>"; the controls "ClockMinus", "ClockAdd" and "ClockDone".
struct ClockScreen {
    engine::ObjectId root{}, window{}, add{}, minus{}, done{}, close{};
    std::array<engine::ObjectId, 3> tips{}, sets{}, marks{};
};
// The wrong-answer marker.
struct WrongScreen {
    engine::ObjectId root{};
};

// The screens of the three code panels and the wrong-answer marker they share.
class CodePanelTemplates {
  public:
    static NumbersScreen buildNumbers(engine::Scene& scene, engine::GameObject* parent);
    static PasswordScreen buildPassword(engine::Scene& scene, engine::GameObject* parent);
    static ClockScreen buildClock(engine::Scene& scene, engine::GameObject* parent);
    static WrongScreen buildWrong(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
