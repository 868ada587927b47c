/*
 * Checks that Box2D bodies follow their game objects, that trigger areas report overlaps to both
 * sides, and that ray casts respect layers, triggers and length. The tests change objects by code,
 * run a few frames so that physics steps take place, and then read the bodies or the
 * TriggerCounter totals. The tests that loop over a table of cases and build objects for each one
 * destroy them all and run a frame before the next, so nothing left over can touch the new
 * objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/collider.h"

namespace jelly::engine::test {
namespace {

// Counts the events of its own object without regard to the other collider, so each test keeps to
// one possible overlap per counter.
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
    // The size is the full width, so the station spans 4.5 to 5.5. The avatar reaches 0.25 to each
    // side and overlaps it while its centre is between 4.25 and 5.75.
    station.addComponent<Collider>(Vec2{1, 1}, Vec2{}, true);
    auto& stationSide = station.addComponent<TriggerCounter>();

    auto& avatar = scene().createObject("avatar");
    auto& body = avatar.addComponent<Rigidbody>();
    avatar.addComponent<Collider>(Vec2{0.5f, 0.5f});
    auto& avatarSide = avatar.addComponent<TriggerCounter>();

    // At 5 units a second the overlap begins after about 0.85 s and ends after about 1.15 s. The
    // first run stops inside it at about 5, the second beyond it at about 7.5.
    body.setVelocity({5, 0});
    client_->runFor(1.0);  // reaches the station
    EXPECT_EQ(stationSide.enters, 1);
    client_->runFor(0.5);  // and passes through
    // Half a second at rest outside the station must add no further event on either side.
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
    // Lets the avatar settle at the origin first, so the move that follows is a jump of an
    // existing body.
    client_->frames(3);
    avatar.setPosition(Vec2{20, 20});
    client_->frames(3);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_FLOAT_EQ(avatar.position().x, 20.0f);
    // A turn on the spot still reaches the body, though its position stays.
    avatar.setRotationZ(90);
    client_->frames(2);
    // Objects are turned in degrees, while Box2D reports radians.
    EXPECT_NEAR(avatar.getComponent<Rigidbody>()->body()->GetAngle(), 90 * kDegToRad, 1e-5);
    EXPECT_FLOAT_EQ(avatar.getComponent<Rigidbody>()->body()->GetPosition().x, 20.0f);
    // Deactivating the zone ends the overlap for the avatar.
    zone.setActive(false);
    client_->frames(2);
    // The avatar has not moved since it entered, so this exit comes from the zone going inactive
    // alone.
    EXPECT_EQ(counter.exits, 1);
}

TEST_F(PhysicsTest, ASleepingBodyPutSomewhereEntersAndLeavesTriggerAreasThere) {
    struct Case {
        const char* name;
        // Put to sleep by code (a jelly standing still) or fallen asleep by itself after resting.
        bool putToSleep;
        // Remote avatars carry a trigger box of their own.
        bool bodyIsTrigger;
    };
    // Both ways of falling asleep are combined with both kinds of avatar collider; in the last two
    // cases two triggers must report each other.
    const Case cases[] = {
        {"put to sleep", true, false},
        {"fallen asleep", false, false},
        {"put to sleep, a trigger itself", true, true},
        {"fallen asleep, a trigger itself", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& zone = scene().createObject("zone");
        zone.setPosition(Vec3{20, 20, 0});
        zone.addComponent<Collider>(Vec2{2, 2}, Vec2{}, true);
        auto& zoneSide = zone.addComponent<TriggerCounter>();
        auto& avatar = scene().createObject("avatar");
        auto& body = avatar.addComponent<Rigidbody>();
        avatar.addComponent<Collider>(Vec2{0.5f, 0.5f}, Vec2{}, c.bodyIsTrigger);
        auto& avatarSide = avatar.addComponent<TriggerCounter>();
        auto fallAsleep = [&] {
            if (c.putToSleep) body.sleep();
            // A body put to sleep only has to stay asleep for a moment. One left alone must first
            // rest for a while, by default half a second in Box2D, so it gets a full second.
            client_->runFor(c.putToSleep ? 0.1 : 1.0);
            EXPECT_TRUE(body.isSleeping());
        };
        fallAsleep();
        // Writing a body's own place again, as replication does every frame, does not wake it.
        avatar.setPosition(avatar.position());
        client_->frames(3);
        EXPECT_TRUE(body.isSleeping());

        // Three frames hold two physics steps.
        avatar.setPosition(Vec2{20, 20});
        client_->frames(3);
        EXPECT_EQ(zoneSide.enters, 1);
        EXPECT_EQ(avatarSide.enters, 1);
        // Sleeps again inside the zone, so the exit is also tested from a sleeping body and not
        // from one still awake after the entry.
        fallAsleep();
        avatar.setPosition(Vec2{-20, -20});
        client_->frames(3);
        EXPECT_EQ(zoneSide.exits, 1);
        EXPECT_EQ(avatarSide.exits, 1);
        // Still one: neither sleeping in the zone nor leaving it may count as another entry.
        EXPECT_EQ(zoneSide.enters, 1);
        for (auto* o : std::vector<GameObject*>(scene().objects())) scene().destroy(*o);
        client_->frame();
    }
}

// An area that appears, is switched on or is moved where a body rests sees it, though the body sleeps: a
// player standing still beside a fresh body must get its report control without moving.
TEST_F(PhysicsTest, AnAreaThatComesToASleepingBodySeesItEnter) {
    struct Case {
        const char* name;
        // Puts the area over the origin, where the avatar sleeps, and returns it so that its
        // counter can be read.
        std::function<GameObject&(Scene&)> bringArea;
    };
    // The explicit return type matters: without it the lambda would return the object by value
    // instead of a reference to the one in the scene.
    const auto areaAt = [](Scene& s, Vec2 at, bool active) -> GameObject& {
        auto& zone = s.createObject("zone");
        zone.setPosition(Vec3{at.x, at.y, 0});
        zone.addComponent<Collider>(Vec2{2, 2}, Vec2{}, true);
        zone.addComponent<TriggerCounter>();
        zone.setActive(active);
        return zone;
    };
    const std::vector<Case> cases = {
        {"made there",
         [&](Scene& s) -> GameObject& {
             return areaAt(s, {0, 0}, true);
         }},
        {"switched on there",
         [&](Scene& s) -> GameObject& {
             // Made inactive, so the area is already in place and only the activation brings it to
             // the body.
             auto& zone = areaAt(s, {0, 0}, false);
             zone.setActive(true);
             return zone;
         }},
        {"moved there",
         [&](Scene& s) -> GameObject& {
             // Starts at 30, 30, well away from the avatar, so the entry can only come from the
             // move.
             auto& zone = areaAt(s, {30, 30}, true);
             zone.setPosition(Vec2{0, 0});
             return zone;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& avatar = scene().createObject("avatar");
        auto& body = avatar.addComponent<Rigidbody>();
        avatar.addComponent<Collider>(Vec2{0.5f, 0.5f});
        auto& avatarSide = avatar.addComponent<TriggerCounter>();
        client_->runFor(1.0);
        // The cases mean nothing with a body that is awake, so the test stops here if it did not
        // fall asleep.
        ASSERT_TRUE(body.isSleeping());
        auto& zone = c.bringArea(scene());
        client_->frames(3);
        // The avatar was not touched after falling asleep; both entries must come from what was
        // done to the area.
        EXPECT_EQ(zone.getComponent<TriggerCounter>()->enters, 1);
        EXPECT_EQ(avatarSide.enters, 1);
        for (auto* o : std::vector<GameObject*>(scene().objects())) scene().destroy(*o);
        client_->frame();
    }
}

TEST_F(PhysicsTest, ABodyOfItsOwnFollowsEveryChangeOfItsObjectOrItsParents) {
    struct Case {
        const char* what;
        std::function<void(GameObject& group, GameObject& holder, GameObject& box)> change;
        // World position and turn expected of the box's body. Holder and box each sit 1 along x
        // from their parent, so the box starts at 2, 0.
        Vec2 expected;
        float degrees;
    };
    // A holder scale of 2 doubles only the box's own offset: 1 + 1 * 2 = 3. Turning the group by
    // 90 degrees carries 2, 0 to 0, 2.
    const std::vector<Case> cases = {
        {"nothing moved", [](GameObject&, GameObject&, GameObject&) {}, {2, 0}, 0},
        {"the grandparent moved",
         [](GameObject& g, GameObject&, GameObject&) {
             g.setPosition(Vec2{10, 0});
         },
         {12, 0},
         0},
        {"the parent moved",
         [](GameObject&, GameObject& h, GameObject&) {
             h.setLocalPosition({3, 0, 0});
         },
         {4, 0},
         0},
        {"the parent's scale was written",
         [](GameObject&, GameObject& h, GameObject&) {
             // Writes the field directly instead of calling a setter, and the body must follow
             // this as well.
             h.transform().localScale = {2, 2, 1};
         },
         {3, 0},
         0},
        {"the grandparent turned",
         [](GameObject& g, GameObject&, GameObject&) { g.setRotationZ(90); },
         {0, 2},
         90},
        {"the object moved to another parent",
         [](GameObject& g, GameObject&, GameObject& b) {
             // With false the box keeps its local position, so under a new parent at the origin it
             // lands at 1, 0.
             b.setParent(&g.scene().createObject("other"), false);
         },
         {1, 0},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& group = scene().createObject("group");
        auto& holder = scene().createObject("holder", &group);
        holder.setLocalPosition({1, 0, 0});
        auto& box = scene().createObject("box", &holder);
        box.setLocalPosition({1, 0, 0});
        // No object here has a Rigidbody, so the collider has a body of its own, which must follow
        // changes made two levels up.
        auto& collider = box.addComponent<Collider>(Vec2{1, 1});
        client_->frames(3);
        // Confirms the starting place, so that a wrong result below can be put down to the change.
        ASSERT_NEAR(collider.body()->GetPosition().x, 2, 1e-4);
        c.change(group, holder, box);
        client_->frames(3);
        EXPECT_NEAR(collider.body()->GetPosition().x, c.expected.x, 1e-4);
        EXPECT_NEAR(collider.body()->GetPosition().y, c.expected.y, 1e-4);
        EXPECT_NEAR(collider.body()->GetAngle(), c.degrees * kDegToRad, 1e-4);
        for (auto* o : std::vector<GameObject*>(scene().objects())) scene().destroy(*o);
        client_->frame();
    }
}

TEST_F(PhysicsTest, ABodyOfItsOwnStillFollowsAfterItsObjectWasSwitchedOffAndOnOrASiblingRemoved) {
    auto& holder = scene().createObject("holder");
    auto& box = scene().createObject("box", &holder);
    auto& collider = box.addComponent<Collider>(Vec2{1, 1});
    auto& gone = scene().createObject("gone", &holder);
    gone.addComponent<Collider>(Vec2{1, 1});
    struct Mover : Component {
        GameObject* holder = nullptr;
        GameObject* gone = nullptr;
        void update() override {
            // Idle until the test hands over the pointers, which it does after the first frames.
            // Clearing the pointer below makes the move and the removal happen once.
            if (!gone) return;
            // Both bodies wait for the next step when the sibling goes at the end of this frame.
            holder->setPosition(Vec2{1, 0});
            scene().destroy(*gone);
            gone = nullptr;
        }
    };
    auto& mover = scene().createObject("mover").addComponent<Mover>();
    client_->frames(3);
    mover.holder = &holder;
    mover.gone = &gone;
    client_->frames(3);
    EXPECT_NEAR(collider.body()->GetPosition().x, 1, 1e-4);

    // The move and the switch off and on come without a frame between them, so the body must come
    // back at the new place, 2, and not at the old one.
    holder.setPosition(Vec2{2, 0});
    box.setActive(false);
    box.setActive(true);
    client_->frames(3);
    EXPECT_NEAR(collider.body()->GetPosition().x, 2, 1e-4);
    holder.setPosition(Vec2{3, 0});
    client_->frames(3);
    EXPECT_NEAR(collider.body()->GetPosition().x, 3, 1e-4) << "a body made again is told of later moves";
}

TEST_F(PhysicsTest, RayCastHitsTheNearestWallOfTheMaskedLayer) {
    constexpr int kMapLayer = 8, kOtherLayer = 9;
    auto wall = [&](float x, int layer) {
        auto& w = scene().createObject("wall");
        w.setLayer(layer);
        w.setPosition(Vec3{x, 0, 0});
        w.addComponent<Collider>(Vec2{1, 4});
    };
    // Walls are 1 wide, so this one's near face is at 5.5. It is made first, which makes it the
    // scene's object 0 in the check below.
    wall(6, kMapLayer);
    wall(3, kOtherLayer);
    wall(9, kMapLayer);
    auto& sensor = scene().createObject("sensor");
    sensor.setLayer(kMapLayer);
    sensor.setPosition(Vec3{2, 0, 0});
    // On the masked layer and nearer than any wall, with its near face at 1.5, yet casts must pass
    // through it because it is a trigger.
    sensor.addComponent<Collider>(Vec2{1, 1}, Vec2{}, true);
    client_->frame();

    auto hit = scene().physics().raycast({0, 0}, {1, 0}, 20, 1u << kMapLayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 5.5f, 1e-4);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-4);
    EXPECT_EQ(&hit->collider->gameObject(), scene().objects()[0]);

    // With every layer allowed the wall at 3 comes first, and its near face is at 2.5.
    auto any = scene().physics().raycast({0, 0}, {1, 0}, 20, kAllLayers);
    ASSERT_TRUE(any.has_value());
    EXPECT_NEAR(any->point.x, 2.5f, 1e-4);

    // A length of 5 ends before the face at 5.5.
    EXPECT_FALSE(scene().physics().raycast({0, 0}, {1, 0}, 5, 1u << kMapLayer).has_value());
    EXPECT_FALSE(scene().physics().raycast({0, 0}, {-1, 0}, 20, kAllLayers).has_value());

    // Asking only whether something is in the way answers as the full cast does.
    struct Cast {
        Vec2 origin, direction;
        float distance;
        LayerMask mask;
        bool blocked;
    };
    // The length counts in world units, not in multiples of the direction: 3, 0 with 2.4 stops
    // short of the face at 2.5, where a scaled ray would go 7.2. From 12 going left, the far face
    // of the wall at 9 is 2.5 away, within the 4 allowed.
    const Cast casts[] = {
        {{0, 0}, {1, 0}, 20, 1u << kMapLayer, true},   // past the trigger and the other layer to the wall
        {{0, 0}, {1, 0}, 5, 1u << kMapLayer, false},   // short of the wall: a trigger and another layer only
        {{0, 0}, {1, 0}, 4, kAllLayers, true},         // the other layer's wall
        {{0, 0}, {3, 0}, 2.4f, kAllLayers, false},     // only the trigger, whatever the direction's length
        {{0, 0}, {-1, 0}, 20, kAllLayers, false},      // nothing that way
        {{12, 0}, {-2, 0}, 4, 1u << kMapLayer, true},  // from the far side
        {{0, 0}, {0, 0}, 20, kAllLayers, false},       // no direction
    };
    for (const auto& c : casts) {
        SCOPED_TRACE(::testing::Message() << c.origin.x << " dir " << c.direction.x << " for " << c.distance);
        // Both queries are held to the same expected answer, so they cannot drift apart on
        // triggers, layers or a zero direction.
        EXPECT_EQ(scene().physics().blocked(c.origin, c.direction, c.distance, c.mask), c.blocked);
        EXPECT_EQ(scene().physics().raycast(c.origin, c.direction, c.distance, c.mask).has_value(),
                  c.blocked);
    }
}

}  // namespace
}  // namespace jelly::engine::test
