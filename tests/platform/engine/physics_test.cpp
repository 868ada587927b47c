#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/collider.h"

namespace jelly::engine::test {
namespace {

class TriggerCounter : public Component {
public:
    int enters = 0, exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
};

using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, TriggerReportsEnterAndLeaveExactlyOnceEach) {
    auto& station = scene().createObject("station");
    station.setPosition(Vec3{5, 0, 0});
    station.addComponent<Collider>(Vec2{1, 1}, Vec2{}, true);
    auto& stationSide = station.addComponent<TriggerCounter>();

    auto& avatar = scene().createObject("avatar");
    auto& body = avatar.addComponent<Rigidbody>();
    avatar.addComponent<Collider>(Vec2{0.5f, 0.5f});
    auto& avatarSide = avatar.addComponent<TriggerCounter>();

    body.setVelocity({5, 0});
    client_->runFor(1.0);  // reaches the station
    EXPECT_EQ(stationSide.enters, 1);
    client_->runFor(0.5);  // and passes through
    body.setVelocity({0, 0});
    client_->runFor(0.5);
    EXPECT_GT(avatar.position().x, 6.0f);
    EXPECT_EQ(stationSide.enters, 1);
    EXPECT_EQ(stationSide.exits, 1);
    EXPECT_EQ(avatarSide.enters, 1);
    EXPECT_EQ(avatarSide.exits, 1);
}

TEST_F(PhysicsTest, MovingAnObjectByCodeMovesItsBody) {
    auto& avatar = scene().createObject("avatar");
    avatar.addComponent<Rigidbody>();
    avatar.addComponent<Collider>(Vec2{0.5f, 0.5f});
    auto& counter = avatar.addComponent<TriggerCounter>();
    auto& zone = scene().createObject("zone");
    zone.setPosition(Vec3{20, 20, 0});
    zone.addComponent<Collider>(Vec2{2, 2}, Vec2{}, true);
    client_->frames(3);
    avatar.setPosition(Vec2{20, 20});
    client_->frames(3);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_FLOAT_EQ(avatar.position().x, 20.0f);
    // Deactivating the zone ends the overlap for the avatar.
    zone.setActive(false);
    client_->frames(2);
    EXPECT_EQ(counter.exits, 1);
}

TEST_F(PhysicsTest, RayCastHitsTheNearestWallOfTheMaskedLayer) {
    constexpr int kMapLayer = 8, kOtherLayer = 9;
    auto wall = [&](float x, int layer) {
        auto& w = scene().createObject("wall");
        w.setLayer(layer);
        w.setPosition(Vec3{x, 0, 0});
        w.addComponent<Collider>(Vec2{1, 4});
    };
    wall(6, kMapLayer);
    wall(3, kOtherLayer);
    wall(9, kMapLayer);
    auto& sensor = scene().createObject("sensor");
    sensor.setLayer(kMapLayer);
    sensor.setPosition(Vec3{2, 0, 0});
    sensor.addComponent<Collider>(Vec2{1, 1}, Vec2{}, true);
    client_->frame();

    auto hit = scene().physics().raycast({0, 0}, {1, 0}, 20, 1u << kMapLayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 5.5f, 1e-4);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-4);
    EXPECT_EQ(&hit->collider->gameObject(), scene().objects()[0]);

    auto any = scene().physics().raycast({0, 0}, {1, 0}, 20, kAllLayers);
    ASSERT_TRUE(any.has_value());
    EXPECT_NEAR(any->point.x, 2.5f, 1e-4);

    EXPECT_FALSE(scene().physics().raycast({0, 0}, {1, 0}, 5, 1u << kMapLayer).has_value());
    EXPECT_FALSE(scene().physics().raycast({0, 0}, {-1, 0}, 20, kAllLayers).has_value());
}

}  // namespace
}  // namespace jelly::engine::test
