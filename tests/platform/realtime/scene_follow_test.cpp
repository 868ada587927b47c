#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/realtime_client.h"
#include "server/in_process_hub.h"
#include "server/service.h"

namespace jelly::realtime {
namespace {

// The scenes one client was told to load, and how its connection ended.
struct SceneRecorder : RealtimeListener {
    std::vector<std::string> loads;
    std::vector<std::string> ends;
    void onLoadScene(std::int32_t, const std::string& name) override { loads.push_back(name); }
    void onDisconnected(DisconnectCause cause) override { ends.emplace_back(disconnectCauseName(cause)); }
};

struct Member {
    std::unique_ptr<RealtimeClient> client;
    // Held on the heap so that its address stays the same when the Member moves into the vector;
    // the client has been given a reference to it.
    std::unique_ptr<SceneRecorder> recorder = std::make_unique<SceneRecorder>();
};

// The service and a few clients that follow their host's scene, as the game's clients do.
class SceneFollowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        service_.addTransport(hub_);
        for (int n = 0; n < 3; ++n) {
            Member m;
            m.client = std::make_unique<RealtimeClient>(hub_);
            m.client->addListener(*m.recorder);
            m.client->setFollowHostScene(true);
            m.client->connect("1.0", "p" + std::to_string(n));
            members_.push_back(std::move(m));
        }
        frames();
    }
    void frames(int count = 5) {
        for (int f = 0; f < count; ++f) {
            now_ += 1.0 / 60.0;
            service_.service(now_);
            for (auto& m : members_) m.client->service(now_);
        }
    }
    RealtimeClient& client(size_t n) { return *members_[n].client; }
    SceneRecorder& rec(size_t n) { return *members_[n].recorder; }
    // Client n creates a room and loads the match scene in it.
    void createMatchRoom(size_t n, const std::string& name) {
        RoomOptions options;
        options.maxPlayers = 10;
        ASSERT_TRUE(client(n).createRoom(name, options));
        frames();
        client(n).loadScene(1, "Game");
        frames();
    }

    // Declared first and so destroyed last, after the service and the clients that were given a
    // reference to it.
    server::InProcessHub hub_;
    server::Service service_;
    std::vector<Member> members_;
    double now_ = 0;
};

TEST_F(SceneFollowTest, AClientThatLeftARoomEntersTheMatchOfTheNextRoomItJoins) {
    createMatchRoom(0, "FIRST1");
    ASSERT_TRUE(client(2).joinRoom("FIRST1"));
    frames();
    EXPECT_EQ(rec(2).loads, std::vector<std::string>{"Game"});
    // Back in the lobby, which the game loads by itself, the client joins another room in the same scene.
    ASSERT_TRUE(client(2).leaveRoom());
    frames();
    ASSERT_FALSE(client(2).inRoom());
    createMatchRoom(1, "OTHER2");
    ASSERT_TRUE(client(2).joinRoom("OTHER2"));
    frames();
    ASSERT_TRUE(client(2).inRoom());
    EXPECT_EQ(rec(2).loads, (std::vector<std::string>{"Game", "Game"}));
}

TEST_F(SceneFollowTest, AClientWhoseConnectionWasCutComesBackIntoTheSameRoomAndItsMatch) {
    createMatchRoom(0, "FIRST1");
    ASSERT_TRUE(client(2).joinRoom("FIRST1"));
    frames();
    client(2).dropConnection();
    frames(60);
    EXPECT_TRUE(rec(2).ends.empty()) << "the cut is heard only after the time-out";
    frames(static_cast<int>(server::kCutTimeoutSeconds * 60));
    EXPECT_EQ(rec(2).ends, std::vector<std::string>{"ClientTimeout"});
    EXPECT_EQ(client(0).room()->players.size(), 1u) << "the service timed the quiet client out";

    ASSERT_TRUE(client(2).connect("1.0", "p2"));
    frames();
    ASSERT_TRUE(client(2).joinRoom("FIRST1"));
    frames();
    ASSERT_TRUE(client(2).inRoom());
    EXPECT_EQ(client(0).room()->players.size(), 2u);
    EXPECT_EQ(rec(2).loads, (std::vector<std::string>{"Game", "Game"}));
}

}  // namespace
}  // namespace jelly::realtime
