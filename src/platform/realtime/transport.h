#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jelly::realtime {

using Bytes = std::vector<std::uint8_t>;
// Encoded messages are shared so that one encoding serves every receiver of a fan-out.
using SharedBytes = std::shared_ptr<const Bytes>;

// How a message travels: reliable and ordered, or unreliable and sequenced (state only).
enum class Channel : std::uint8_t { Reliable, UnreliableSequenced };

// The transport protocol a client asks for when it connects.
enum class Protocol : std::uint8_t { Udp, Tcp };

// Why a connection ended; the names are what the game shows to the player.
enum class DisconnectCause : std::uint8_t {
    None,
    DisconnectByClientLogic,
    DisconnectByServerLogic,
    ServerTimeout,
    ClientTimeout,
    ExceptionOnConnect,
    Exception,
    // The server is going down (shutdown or restart).
    DisconnectByServer,
    // The server already serves as many clients as it allows.
    MaxCcuReached,
    // The client sent more than its message rate allows for too long.
    DisconnectByOperationLimit,
    // The service refused the connection: the client speaks another protocol version.
    OtherProtocolVersion,
};

// The last cause, for range checks of causes that arrive from the network.
inline constexpr DisconnectCause kLastDisconnectCause = DisconnectCause::OtherProtocolVersion;

// Name of a cause, e.g. "DisconnectByServerLogic".
std::string_view disconnectCauseName(DisconnectCause cause);

// One thing a client transport hands over: a message, or the end of the connection.
struct Incoming {
    enum class Type : std::uint8_t { Message, Disconnected };
    Type type = Type::Message;
    SharedBytes bytes;
    DisconnectCause cause = DisconnectCause::None;
};

// The client's end of one connection to the service.
class Transport {
  public:
    virtual ~Transport() = default;
    // Queues one encoded message towards the service; it leaves at the latest at the next flush() or
    // receive().
    virtual void send(const SharedBytes& bytes, Channel channel) = 0;
    // Sends what is queued now, so that the messages of one frame can share datagrams.
    virtual void flush() {}
    // Takes the next thing that has arrived by the client's time `now`; false when there is none.
    virtual bool receive(double now, Incoming& out) = 0;
    // Ends the connection from the client's side.
    virtual void close() = 0;
    // Ends the connection with no goodbye, as when the network goes away: nothing more leaves or arrives, and
    // receive() reports the end once the transport's time-out has passed. Transports that cannot go quiet
    // simply close.
    virtual void cut() { close(); }
    // False once either side has ended the connection.
    virtual bool isOpen() const = 0;
    // A descriptor that turns readable when something arrives, for a caller that waits on many connections;
    // -1 when there is none (the caller then services the connection every time).
    virtual int pollHandle() const { return -1; }
};

// Opens connections to one service (in-process, UDP or TCP).
class Connector {
  public:
    virtual ~Connector() = default;
    // A new connection, or nullptr when none can be opened.
    virtual std::unique_ptr<Transport> open(Protocol protocol) = 0;
    // A connection to another node of the same service at "HOST:PORT", for a client sent there; nullptr when
    // the address is bad or this connector reaches one place only.
    virtual std::unique_ptr<Transport> openAt(const std::string& /*address*/, Protocol /*protocol*/) {
        return nullptr;
    }
    // True when openAt can reach other nodes, so that the client may offer to follow redirects.
    virtual bool reachesOtherNodes() const { return false; }
};

}  // namespace jelly::realtime
