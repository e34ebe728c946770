#include <glm/geometric.hpp>

#include "physics_fixture.h"
#include "reflected_fields.h"

namespace engine::testing_physics {
namespace {

// Records where the ball was when it entered, to show entry means real overlap.
struct EntryProbe : ContactLog {
    float ballXAtEntry = 0.0f;
    void OnTriggerEntry(Collider& other) override {
        ContactLog::OnTriggerEntry(other);
        ballXAtEntry = other.GetTransform().Position().x;
    }
};

class ContactTest : public PhysicsTest {
protected:
    // A ball resting on the floor, with a log on it.
    ContactLog& RestingBall(glm::vec3 position = {0, kBallRadius, 0}) {
        Floor();
        ball = &Ball(position);
        ContactLog& log = ball->AddComponent<ContactLog>();
        Steps(30);
        log.lines.clear();
        return log;
    }

    SceneObject& Zone(glm::vec3 position, glm::vec3 size) {
        SceneObject& zone = Box("Zone", position, size);
        zone.GetComponent<BoxCollider>()->SetTrigger(true);
        return zone;
    }

    SceneObject* ball = nullptr;
};

TEST_F(ContactTest, BallRollingThroughTriggerEntersOnceAndExitsOnce) {
    ContactLog& ballLog = RestingBall();
    SceneObject& zone = Zone({0.3f, 0.05f, 0}, {0.1f, 0.1f, 0.3f});
    EntryProbe& zoneLog = zone.AddComponent<EntryProbe>();
    Body(*ball).SetVelocity({1, 0, 0});
    Steps(100);
    EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"trigger entry Ball", "trigger exit Ball"}));
    EXPECT_EQ(ballLog.Count("trigger entry Zone"), 1);
    EXPECT_EQ(ballLog.Count("trigger exit Zone"), 1);
    // Entered when the ball really reached the box (its face is at x = 0.25), not
    // when fattened bounding boxes met. Contacts are found at the start of a step and
    // the hook runs after it, so the ball is up to two steps (under 1 cm each) in.
    EXPECT_GE(zoneLog.ballXAtEntry + kBallRadius, 0.25f);
    EXPECT_LT(zoneLog.ballXAtEntry + kBallRadius, 0.25f + 0.02f);
    EXPECT_GT(ball->GetTransform().Position().x, 0.4f);
}

// A one-way plate lets a ball through along its pass direction, quietly and at its speed
// (slow or hard), and stops it coming the other way; a turned plate turns its direction.
TEST_F(ContactTest, AOneWayPlateLetsBallsThroughOneWayOnly) {
    struct Case {
        float speed;     // along +x, toward the plate at x = 0.2
        float plateTurn; // degrees about y
        bool passes;
    };
    const Case cases[] = {{0.5f, 0, true},   {6.0f, 0, true},    {-0.5f, 0, false},
                          {-6.0f, 0, false}, {0.5f, 180, false}, {-0.5f, 180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", turn " << c.plateTurn);
        TestWorld world;
        world.Floor().GetComponent<BoxCollider>()->SetFriction(
            0.0f); // it slides, keeping its speed
        SceneObject& plate = world.Box("Plate", {0.2f, 0.03f, 0}, {0.006f, 0.06f, 0.2f});
        plate.GetTransform().SetEulerAngles({0, c.plateTurn, 0});
        plate.GetComponent<BoxCollider>()->SetPassDirection({1, 0, 0});
        plate.GetComponent<BoxCollider>()->SetRestitution(0.5f);
        const float startX = c.speed > 0 ? 0.0f : 0.4f;
        SceneObject& rolling = world.Ball({startX, kBallRadius, 0});
        ContactLog& log = rolling.AddComponent<ContactLog>();
        world.Steps(30);
        world.Body(rolling).SetVelocity({c.speed, 0, 0});
        world.Steps(c.speed * c.speed > 1 ? 12 : 120);
        const float x = rolling.GetTransform().Position().x;
        if (c.passes) {
            EXPECT_EQ(log.Count("collision entry Plate"), 0);
            EXPECT_TRUE(c.speed > 0 ? x > 0.3f : x < 0.1f) << x;
            EXPECT_NEAR(std::abs(world.Body(rolling).Velocity().x), std::abs(c.speed),
                        0.1f * std::abs(c.speed));
        } else {
            EXPECT_GE(log.Count("collision entry Plate"), 1);
            EXPECT_TRUE(c.speed > 0 ? x < 0.2f : x > 0.2f) << x;
            EXPECT_LT(world.Body(rolling).Velocity().x * c.speed, 0.0f) << "bounced back";
        }
    }
}

TEST_F(ContactTest, RestingContactReportsStayEveryStep) {
    Floor();
    SceneObject& resting = Ball({0, 0.05f, 0});
    ContactLog& log = resting.AddComponent<ContactLog>();
    ContactLog& floorLog = scene.Find("Floor")->AddComponent<ContactLog>();
    Steps(400); // long enough for the ball to fall asleep on the floor
    EXPECT_EQ(log.Count("collision entry Floor"), 1);
    EXPECT_EQ(log.Count("collision exit Floor"), 0);
    EXPECT_EQ(log.lines.front(), "collision entry Floor");
    const int stays = log.Count("collision stay Floor");
    EXPECT_EQ(stays + 1, static_cast<int>(log.lines.size()));
    EXPECT_GT(stays, 380); // every step from the landing on
    EXPECT_EQ(floorLog.Count("collision stay Ball"), stays);
}

TEST_F(ContactTest, DisabledTriggerEndsContactReportsNothingAndReentersWhenEnabled) {
    ContactLog& log = RestingBall();
    SceneObject& zone = Zone({0, 0.05f, 0}, {0.2f, 0.1f, 0.2f});
    auto& trigger = *zone.GetComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(log.Without("Floor"), (std::vector<std::string>{"trigger entry Zone"}));

    trigger.SetEnabled(false);
    Steps(20);
    EXPECT_EQ(log.Without("Floor"),
              (std::vector<std::string>{"trigger entry Zone", "trigger exit Zone"}));

    trigger.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log.Count("trigger entry Zone"), 2);
}

TEST_F(ContactTest, InactiveObjectEndsItsContactsAndGetsNoHooks) {
    ContactLog& log = RestingBall();
    SceneObject& zone = Zone({0, 0.05f, 0}, {0.2f, 0.1f, 0.2f});
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    Steps(1);
    zone.SetActive(false);
    Steps(5);
    EXPECT_EQ(log.Without("Floor"),
              (std::vector<std::string>{"trigger entry Zone", "trigger exit Zone"}));
    EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"trigger entry Ball"}));

    // A disabled collider on the ball itself: it goes on falling but touches nothing.
    zone.SetActive(true);
    Steps(1);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    log.lines.clear();
    Steps(20);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"collision exit Floor", "trigger exit Zone"}));
    EXPECT_LT(ball->GetTransform().Position().y, 0.0f);
}

TEST_F(ContactTest, HooksReachTheRigidBodysObjectAndCarryTheContact) {
    ContactLog& ballLog = RestingBall();
    SceneObject& rod = scene.CreateObject("Rod");
    rod.GetTransform().SetPosition({-0.2f, 0.1f, 0});
    rod.AddComponent<Rigidbody>().SetKinematic(true);
    ContactLog& rodLog = rod.AddComponent<ContactLog>();
    SceneObject& figure = Box("Figure", {0, -0.08f, 0}, {0.02f, 0.04f, 0.02f}, &rod);
    ContactLog& figureLog = figure.AddComponent<ContactLog>();

    struct ImpactProbe : Component {
        Collision seen;
        glm::vec3 ballAtEntry{0.0f};
        void OnCollisionEntry(const Collision& c) override {
            if (!seen.other) { // the first impact; the figure catches the rolling ball again later
                seen = c;
                ballAtEntry = GetTransform().Position();
            }
        }
    };
    ImpactProbe& impact = ball->AddComponent<ImpactProbe>();
    for (int i = 1; i <= 20; ++i) {
        Body(rod).MovePosition({-0.2f + 0.02f * i, 0.1f, 0});
        Steps(1);
    }
    const int hits = ballLog.Count("collision entry Figure");
    EXPECT_GE(hits, 1);
    EXPECT_EQ(figureLog.Count("collision entry Ball"), hits);
    EXPECT_EQ(rodLog.Count("collision entry Ball"), hits);
    ASSERT_NE(impact.seen.other, nullptr);
    EXPECT_EQ(impact.seen.otherObject, &figure);
    EXPECT_EQ(impact.seen.other->AttachedRigidbody(), &Body(rod));
    EXPECT_NEAR(impact.seen.normal.x, 1.0f, 0.05f);            // pushed along +x
    EXPECT_NEAR(impact.seen.relativeVelocity.x, -2.0f, 0.05f); // the figure came at 2 m/s
    // Where the ball's back was at the start of the step: it moved 2 cm since.
    EXPECT_NEAR(impact.seen.point.x, impact.ballAtEntry.x - kBallRadius - 0.02f, 0.003f);
}

// A kinematic body as the scene makes it: the flag written like a scene field.
Rigidbody& SceneKinematic(SceneObject& object) {
    Rigidbody& body = object.AddComponent<Rigidbody>();
    EXPECT_TRUE(fixtures::SetReflectedField(body, "isKinematic", true));
    return body;
}

TEST_F(ContactTest, PairsWithoutADynamicBodyMeetOnlyThroughTriggersOfSwitchedBodies) {
    SceneObject& wall = Box("Wall", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    ContactLog& wallLog = wall.AddComponent<ContactLog>();
    SceneObject& block = Box("Block", {0.05f, 0, 0}, {0.1f, 0.1f, 0.1f});
    block.AddComponent<Rigidbody>().SetKinematic(true);
    SceneObject& staticZone = Zone({-0.05f, 0, 0}, {0.1f, 0.1f, 0.1f});
    ContactLog& zoneLog = staticZone.AddComponent<ContactLog>();
    SceneObject& kinematicZone = Zone({0.1f, 0, 0}, {0.1f, 0.1f, 0.1f});
    kinematicZone.AddComponent<Rigidbody>().SetKinematic(true);
    ContactLog& kinematicLog = kinematicZone.AddComponent<ContactLog>();
    // Parts that only the scene made kinematic: a figure's trigger in the wall, and a
    // rod in the static zone. Neither pair is looked at.
    SceneObject& rod = Box("Rod", {-0.05f, 0.02f, 0}, {0.02f, 0.02f, 0.02f});
    SceneKinematic(rod);
    SceneObject& figure = Box("Figure", {0, -0.04f, 0}, {0.02f, 0.02f, 0.02f}, &rod);
    figure.GetComponent<BoxCollider>()->SetTrigger(true);
    ContactLog& figureLog = figure.AddComponent<ContactLog>();
    Steps(3);
    EXPECT_TRUE(wallLog.lines.empty()) << ::testing::PrintToString(wallLog.lines);
    EXPECT_TRUE(zoneLog.lines.empty()) << ::testing::PrintToString(zoneLog.lines);
    EXPECT_TRUE(figureLog.lines.empty()) << ::testing::PrintToString(figureLog.lines);
    EXPECT_EQ(kinematicLog.lines, (std::vector<std::string>{"trigger entry Block"}));
}

TEST_F(ContactTest, ABallMadeKinematicStillEntersAndLeavesTriggers) {
    ContactLog& log = RestingBall({-0.3f, kBallRadius, 0});
    SceneObject& figure = Box("Figure", {0, 0.03f, 0}, {0.04f, 0.06f, 0.04f});
    figure.GetComponent<BoxCollider>()->SetTrigger(true);
    SceneKinematic(figure);
    Zone({0.3f, 0.03f, 0}, {0.1f, 0.06f, 0.1f});
    // Carried like a held ball: kinematic, moved by code through both triggers.
    Body(*ball).SetKinematic(true);
    for (float x = -0.3f; x < 1.0f; x += 0.01f) {
        Body(*ball).MovePosition({x, kBallRadius, 0});
        Steps(1);
    }
    EXPECT_EQ(log.Without("Floor"),
              (std::vector<std::string>{"trigger entry Figure", "trigger exit Figure",
                                        "trigger entry Zone", "trigger exit Zone"}));
}

// A goal-like trigger that switches itself off on entry, a hook that makes the ball
// kinematic and moves it away, and a hook that deactivates an object: each takes
// effect from the next step and nothing is reported twice.
TEST_F(ContactTest, HooksMayChangeTheWorldTheyAreCalledFrom) {
    struct Goal : ContactLog {
        void OnTriggerEntry(Collider& other) override {
            ContactLog::OnTriggerEntry(other);
            GetComponent<BoxCollider>()->SetEnabled(false);
            Owner().GetScene().Find("Marker")->SetActive(false);
        }
    };
    struct Catcher : ContactLog {
        void OnTriggerExit(Collider& other) override {
            ContactLog::OnTriggerExit(other);
            auto& body = *GetComponent<Rigidbody>();
            body.SetKinematic(true);
            body.SetPosition({0, 0.5f, 0});
        }
    };
    RestingBall();
    SceneObject& goal = Zone({0.1f, 0.05f, 0}, {0.02f, 0.1f, 0.3f});
    Goal& goalLog = goal.AddComponent<Goal>();
    Box("Marker", {0, 5, 0}, {0.1f, 0.1f, 0.1f});
    Catcher& catcher = ball->AddComponent<Catcher>();
    Body(*ball).SetVelocity({1, 0, 0});
    Steps(60);
    // Switching itself off ends the contact for both sides.
    EXPECT_EQ(goalLog.lines, (std::vector<std::string>{"trigger entry Ball", "trigger exit Ball"}));
    EXPECT_EQ(catcher.Without("Floor"),
              (std::vector<std::string>{"trigger entry Zone", "trigger exit Zone"}));
    EXPECT_EQ(catcher.lines.back(), "collision exit Floor"); // kinematic now: off the floor
    EXPECT_EQ(catcher.Count("collision exit Floor"), 1);
    EXPECT_EQ(ball->GetTransform().Position(), glm::vec3(0, 0.5f, 0));
    EXPECT_FALSE(scene.Find("Marker"));
}

} // namespace
} // namespace engine::testing_physics

namespace engine::testing_physics {
namespace {

// Removing objects mid-contact: their pairs go quietly (the other side gets no hook
// naming a collider that no longer exists) and the rest plays on.
TEST_F(ContactTest, RemovedObjectsLeaveTheirContactsQuietly) {
    ContactLog& log = RestingBall();
    SceneObject& zone = Zone({0, 0.05f, 0}, {0.2f, 0.1f, 0.2f});
    Steps(2);
    scene.Remove(zone);
    scene.Remove(*scene.Find("Floor"));
    Steps(1); // gone at the end of this frame
    log.lines.clear();
    Steps(20);
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    EXPECT_LT(ball->GetTransform().Position().y, 0.0f); // nothing holds it up now

    SceneObject& catcher = Box("Catcher", {0, -1, 0}, {1, 0.1f, 1});
    ContactLog& catcherLog = catcher.AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(catcherLog.Count("collision entry Ball"), 1);
    scene.Remove(*ball);
    Steps(1);
    catcherLog.lines.clear();
    Steps(2);
    EXPECT_TRUE(catcherLog.lines.empty()) << ::testing::PrintToString(catcherLog.lines);
}

// The scene loader writes fields through the members Reflect names, past the setters.
struct FieldWriter {
    std::string name;
    float value;
    template <class C, class T> void Field(const char* field, T C::*member) {
        if constexpr (std::is_same_v<T, float>) {
            if (name == field) {
                target->*member = value;
                found = true;
            }
        }
    }
    CapsuleCollider* target;
    bool found = false;
};

TEST_F(ContactTest, FieldsWrittenThroughReflectionTakeEffect) {
    SceneObject& rod = scene.CreateObject("Rod");
    auto& capsule = rod.AddComponent<CapsuleCollider>();
    capsule.SetAxis(2);
    capsule.SetRadius(0.02f);
    capsule.SetHeight(0.5f);
    const Ray down{{0, 1, 0.6f}, {0, -1, 0}};
    EXPECT_FALSE(capsule.Raycast(down, 10));
    FieldWriter writer{"height", 1.5f, &capsule};
    CapsuleCollider::Reflect(writer);
    ASSERT_TRUE(writer.found);
    EXPECT_FLOAT_EQ(capsule.Height(), 1.5f);
    EXPECT_TRUE(capsule.Raycast(down, 10));
}

} // namespace
} // namespace engine::testing_physics
