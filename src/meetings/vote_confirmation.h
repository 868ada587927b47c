#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

// The vote's confirmation: "yes" casts the vote for the seat that opened it.
class VoteConfirmation : public engine::Component {
  public:
    void castVote();
    void dismiss();
    void setQuestion(const std::string& text);

    engine::ObjectId PlayerName = 0, Head = 0;
    std::int32_t myViewID = 0;
    std::int32_t votedViewID = 0;
    std::string clickSound{"click"};

  private:
    bool closing_ = false;
};

}  // namespace jelly::meetings
