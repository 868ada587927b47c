#pragma once

#include <string>

namespace jelly::harness {
class RefereeDesk;
}

namespace jelly::app {

// What the referees of a server refused so far, for its status line: " judged: " and each rule's count over
// every room, then the senders refused most (room/actor:count).
std::string refereeReport(const harness::RefereeDesk& referees);

}  // namespace jelly::app
