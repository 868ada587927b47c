#pragma once

#include <string>

namespace jelly::server {

// Runs a referee for each room of the service: whoever runs the service with the game puts one in every room
// it creates (a trusted member that judges the rules), and takes it away when the room closes. The service
// itself knows nothing of the game.
class RefereeHost {
  public:
    virtual ~RefereeHost() = default;
    // A room was created; its referee should join it with JoinAsReferee over a trusted transport.
    virtual void roomOpened(const std::string& room) = 0;
    // The room is gone (its referee has been told with LeftRoom).
    virtual void roomClosed(const std::string& room) = 0;
};

}  // namespace jelly::server
