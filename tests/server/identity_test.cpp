#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "harness.h"
#include "platform/realtime/connect_request.h"
#include "platform/realtime/error_code.h"
#include "platform/realtime/message_codec.h"

namespace jelly::server::testing {
namespace {

// Connections that the service sees coming from one network address.
struct AddressConnector : Connector {
    explicit AddressConnector(std::string a, InProcessHub* h = nullptr) : hub(h), address(std::move(a)) {}
    std::unique_ptr<Transport> open(Protocol) override { return hub->openFrom(address); }
    InProcessHub* hub;
    std::string address;
};

// A connection driven by hand: what it sends and every message the service answers, decoded.
class RawPeer {
  public:
    RawPeer(Harness& h, std::unique_ptr<Transport> transport) : h_(h), transport_(std::move(transport)) {}
    void send(const Message& m) {
        transport_->send(encodeShared(m), Channel::Reliable);
        h_.frames();
        Incoming in;
        while (transport_->receive(h_.now(), in)) {
            if (in.type == Incoming::Type::Disconnected) {
                cause = in.cause;
                continue;
            }
            Message answer;
            std::string error;
            ASSERT_TRUE(decodeMessage(in.bytes->data(), in.bytes->size(), Direction::ToClient, answer, error))
                << error;
            answers.push_back(std::move(answer));
        }
    }
    // The last answer of a kind, or nullptr.
    const Message* last(MessageKind kind) const {
        for (auto it = answers.rbegin(); it != answers.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    std::vector<Message> answers;
    DisconnectCause cause = DisconnectCause::None;

  private:
    Harness& h_;
    std::unique_ptr<Transport> transport_;
};

std::string tokenOf(const RawPeer& peer) {
    const Message* connected = peer.last(MessageKind::Connected);
    return connected ? connected->s(0) : std::string();
}

TEST(Identity, EveryConnectionHasItsOwnTokenAndEveryPlayerAPublicIdApartFromIt) {
    Harness h(3);
    h.roomOfAll();
    std::set<std::string> tokens;
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int n = 0; n < 4; ++n) {
        peers.push_back(std::make_unique<RawPeer>(h, h.hub().open(Protocol::Udp)));
        peers.back()->send(connectRequest("1.1", "raw"));
        const Message* connected = peers.back()->last(MessageKind::Connected);
        ASSERT_NE(connected, nullptr);
        const std::string& token = connected->s(0);
        const std::string& playerId = connected->s(1);
        EXPECT_GE(token.size(), 32u) << "a token is at least 128 random bits";
        EXPECT_FALSE(playerId.empty());
        EXPECT_EQ(token.find(playerId), std::string::npos) << "the public id is no part of the secret";
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 4u);

    std::set<std::string> ids;
    for (int n = 0; n < 3; ++n) ids.insert(h.client(n).playerId());
    EXPECT_EQ(ids.size(), 3u);
    // Each member sees each player's id: those in the room when it joined and those who came after.
    for (int viewer = 0; viewer < 3; ++viewer)
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(h.client(viewer).player(h.client(n).localActor())->stableId, h.client(n).playerId())
                << viewer << " sees " << n;
}

TEST(Identity, AClientThatConnectsAgainWithItsTokenKeepsItsPublicId) {
    Harness h(2);
    h.connectAll();
    const std::string before = h.client(1).playerId();
    ASSERT_FALSE(before.empty());
    h.client(1).disconnect();
    h.frames();
    ASSERT_TRUE(h.client(1).connect("1.1", "p1"));
    h.frames();
    ASSERT_TRUE(h.client(1).isConnected());
    EXPECT_EQ(h.client(1).playerId(), before);

    // A token the service never gave chooses nothing: the connection gets a new identity.
    RawPeer forger(h, h.hub().open(Protocol::Udp));
    forger.send(connectRequest("1.1", "forger", std::string(32, 'a')));
    ASSERT_NE(forger.last(MessageKind::Connected), nullptr);
    EXPECT_NE(tokenOf(forger), std::string(32, 'a'));
    EXPECT_NE(forger.last(MessageKind::Connected)->s(1), before);
    EXPECT_NE(forger.last(MessageKind::Connected)->s(1), h.client(0).playerId());
}

// The owner kicks client 1 from "ABCDEF"; client 1 and a new connection from its address try to come back.
class KickTest : public ::testing::Test {
  protected:
    KickTest() {
        for (AddressConnector* c : {&ownerAddress_, &kickedAddress_, &otherAddress_}) {
            c->hub = &h_.hub();
            h_.addClient(*c);
        }
        h_.roomOfAll();
        h_.client(2).leaveRoom();
        h_.frames();
        RoomOptions others = Harness::gameOptions();
        others.initialProperties["nameRoom"] = Value("OTHERS");
        h_.client(2).createRoom("OTHERS", others);
        h_.frames();
    }
    void kick(bool bar) {
        h_.client(0).removePlayer(h_.client(1).localActor(), bar);
        h_.frames();
    }
    // Declared before the harness, whose clients use them until they go.
    AddressConnector ownerAddress_{"10.0.0.1"}, kickedAddress_{"10.0.0.2"}, otherAddress_{"10.0.0.3"};
    // A later connection from the kicked player's address.
    AddressConnector sameAddress_{"10.0.0.2"};
    Harness h_{0};
};

TEST_F(KickTest, TheKickedTokenAndAddressAreRefusedByThatRoomOnly) {
    kick(true);
    EXPECT_FALSE(h_.client(1).inRoom());
    const std::string barred = "joinFailed:" + std::string(errorText(ErrorCode::BarredFromRoom));
    h_.client(1).joinRoom("ABCDEF");
    h_.frames();
    EXPECT_TRUE(h_.rec(1).has(barred));
    // Joining by the room's properties names the bar too, rather than finding no room.
    h_.client(1).joinRandomRoom({{"nameRoom", Value("ABCDEF")}});
    h_.frames();
    EXPECT_TRUE(h_.rec(1).has("randomFailed:" + std::string(errorText(ErrorCode::BarredFromRoom))));
    EXPECT_EQ(h_.service().counters().barredJoins, 2u);

    // A new connection with a new token, from the same address.
    sameAddress_.hub = &h_.hub();
    const int again = h_.addClient(sameAddress_);
    h_.client(again).connect("1.1", "again");
    h_.frames();
    h_.client(again).joinRoom("ABCDEF");
    h_.frames();
    EXPECT_TRUE(h_.rec(again).has(barred));

    // Other rooms take the kicked player, and the room takes others.
    h_.client(1).joinRoom("OTHERS");
    h_.frames();
    EXPECT_TRUE(h_.client(1).inRoom());
    h_.client(2).leaveRoom();
    h_.frames();
    h_.client(2).joinRoom("ABCDEF");
    h_.frames();
    EXPECT_TRUE(h_.client(2).inRoom());
}

TEST_F(KickTest, TheTokenAloneIsBarredFromAnotherAddressAndARemovalWithoutABarBarsNothing) {
    kick(false);
    h_.client(1).joinRoom("ABCDEF");
    h_.frames();
    ASSERT_TRUE(h_.client(1).inRoom()) << "a plain removal lets the player back";

    kick(true);
    // The same client, moved to another network, presents its token.
    h_.client(1).disconnect();
    h_.frames();
    kickedAddress_.address = "10.0.0.9";
    ASSERT_TRUE(h_.client(1).connect("1.1", "p1"));
    h_.frames();
    h_.client(1).joinRoom("ABCDEF");
    h_.frames();
    EXPECT_FALSE(h_.client(1).inRoom());
    EXPECT_TRUE(h_.rec(1).has("joinFailed:" + std::string(errorText(ErrorCode::BarredFromRoom))));
}

TEST_F(KickTest, OnlyTheOwnerKicks) {
    h_.client(2).leaveRoom();
    h_.frames();
    h_.client(2).joinRoom("ABCDEF");
    h_.frames();
    ASSERT_TRUE(h_.client(2).inRoom());
    const auto refusedBefore = h_.service().counters().refusedOf(MessageKind::RemovePlayer);
    h_.client(2).removePlayer(h_.client(1).localActor(), true);
    h_.frames();
    EXPECT_EQ(h_.service().counters().refusedOf(MessageKind::RemovePlayer), refusedBefore + 1);
    EXPECT_TRUE(h_.client(1).inRoom());
    h_.client(1).leaveRoom();
    h_.frames();
    h_.client(1).joinRoom("ABCDEF");
    h_.frames();
    EXPECT_TRUE(h_.client(1).inRoom()) << "a refused kick bars nobody";
}

TEST(Identity, AClientOfAnotherProtocolVersionIsToldToUpdateAndLetGo) {
    struct Case {
        const char* what;
        Message connect;
    };
    const std::vector<Case> cases = {
        {"a client too old to send its version",
         {MessageKind::Connect, {std::string("1.1"), std::string("old")}}},
        {"a client of a later version",
         {MessageKind::Connect,
          {std::string("1.1"), std::string("new"), std::int32_t{kProtocolVersion + 1}}}},
    };
    for (const Case& c : cases) {
        Harness h(0);
        RawPeer peer(h, h.hub().open(Protocol::Udp));
        peer.send(c.connect);
        EXPECT_EQ(peer.last(MessageKind::Connected), nullptr) << c.what;
        const Message* refused = peer.last(MessageKind::RequestRefused);
        ASSERT_NE(refused, nullptr) << c.what;
        EXPECT_EQ(refused->i(2), static_cast<std::int32_t>(ErrorCode::OtherProtocolVersion)) << c.what;
        EXPECT_NE(refused->s(1).find("update the game"), std::string::npos) << refused->s(1);
        EXPECT_EQ(peer.cause, DisconnectCause::OtherProtocolVersion) << c.what;
        EXPECT_EQ(h.service().peerCount(), 0u) << c.what;
        EXPECT_EQ(h.service().counters().otherProtocol, 1u) << c.what;
    }
}

}  // namespace
}  // namespace jelly::server::testing
