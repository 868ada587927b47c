#include "platform/engine/handle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine_fixture.h"

namespace jelly::engine::test {
namespace {

struct Marker : Component {};

class HandleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both scenes build the same objects, as a reloaded lobby or match does.
        for (int index : {1, 2})
            client_->registerScene(index, "Scene" + std::to_string(index), [](Scene& s) {
                s.createObject("Player").addComponent<Marker>();
                s.createObject("Camera");
            });
    }
};

TEST_F(HandleTest, AnIdIsNeverReusedAcrossSceneLoads) {
    std::set<ObjectId> seen;
    ObjectId last = 0;
    for (int load : {1, 2, 1, 1}) {
        std::set<ObjectId> earlier = seen;
        client_->loadScene(load);
        for (const GameObject* o : scene().objects()) {
            EXPECT_TRUE(seen.insert(o->id()).second) << "id " << o->id() << " came back on a scene load";
            EXPECT_GT(o->id(), last) << "ids count up over the client's life";
            last = o->id();
        }
        // The ids of earlier scenes find nothing now, though the new objects have the same names.
        for (ObjectId id : earlier) EXPECT_EQ(scene().findById(id), nullptr) << "old id " << id;
    }
    EXPECT_EQ(seen.size(), 4u * 2u) << "each load built two";
}

TEST_F(HandleTest, AHandleFindsNothingOnceItsObjectIsGoneOrReplaced) {
    client_->loadScene(1);
    GameObject* player = scene().find("Player");
    ASSERT_NE(player, nullptr);
    Handle<> object(player);
    Handle<Marker> marker(player->getComponent<Marker>());
    Handle<Marker> byId(player->id());
    EXPECT_EQ(object.get(scene()), player);
    EXPECT_EQ(byId.get(scene()), player->getComponent<Marker>());

    // Replaced: the same scene loaded again builds a new "Player" in its place.
    client_->loadScene(1);
    ASSERT_NE(scene().find("Player"), nullptr);
    EXPECT_EQ(object.get(scene()), nullptr);
    EXPECT_EQ(marker.get(scene()), nullptr);
    EXPECT_EQ(byId.get(scene()), nullptr);

    // Gone: destroyed, the handle finds nothing once the removal took effect at the end of the frame.
    Handle<Marker> fresh(scene().find("Player")->getComponent<Marker>());
    scene().destroy(*scene().find("Player"));
    client_->frame();
    EXPECT_EQ(fresh.get(scene()), nullptr);
    // A new object made in the same frame and with the same name is another object.
    scene().createObject("Player").addComponent<Marker>();
    EXPECT_EQ(fresh.get(scene()), nullptr);
}

TEST_F(HandleTest, AComponentAddedLaterIsFoundAndAnObjectWithoutOneFindsNothing) {
    GameObject& bare = scene().createObject("Bare");
    Handle<Marker> marker(bare.id());
    EXPECT_EQ(marker.get(scene()), nullptr);
    auto& added = bare.addComponent<Marker>();
    EXPECT_EQ(marker.get(scene()), &added) << "a miss is looked for again";
    EXPECT_EQ(Handle<Marker>().get(scene()), nullptr) << "an empty handle refers to nothing";
    marker.follow(bare.id());
    EXPECT_EQ(marker.get(scene()), &added) << "following the same id keeps what was found";
    marker.reset();
    EXPECT_EQ(marker.get(scene()), nullptr);
}

}  // namespace
}  // namespace jelly::engine::test
