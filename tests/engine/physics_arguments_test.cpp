/*
 * Hands physics setters and raycasts non-finite or out-of-range values and checks that they are
 * refused, with a log line naming the call and the value. A table pairs such a call with its
 * expected line; the parameterised test plays one world untouched and a second one after the call,
 * then compares where the ball and rod end up. That comparison is exact, so both worlds must be
 * built and driven identically, and whatever joins the setup has to be deterministic too. A last
 * test repeats bad calls on one world to check that repeats stay silent.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN fails every ordered comparison, so a range check written only as "refuse if value < 0" would
// let it through; the cases using it need a check for finiteness.
const float kNaN = std::nanf("");

// A ball bouncing on a floor and rolling past a sliding rod and a box, which every case
// calls into.
struct ArgumentWorld : TestWorld {
    // The ball starts above the floor at 0.5 m/s along x, so it reaches the rod's x of 0.2 after
    // about 0.4 s, well inside the second that Play runs. A changed radius, restitution or rod
    // pose therefore has a chance to show in the final positions.
    ArgumentWorld() {
        Floor().GetComponent<BoxCollider>()->SetRestitution(0.5f);
        ball = &Ball({0, 0.1f, 0});
        rod = &scene.CreateObject("Rod");
        rod->GetTransform().SetPosition({0.2f, 0.05f, 0});
        // Kinematic, so that gravity leaves the rod alone and Play can drive it with MovePosition.
        rod->AddComponent<Rigidbody>().SetKinematic(true);
        capsule = &rod->AddComponent<CapsuleCollider>();
        capsule->SetAxis(2);
        capsule->SetRadius(0.01f);
        block = Box("Block", {-0.3f, 0.05f, 0}, {0.1f, 0.1f, 0.1f}).GetComponent<BoxCollider>();
        // Has no body and is used only by the SphereCenterInfinite case.
        sphere = &scene.CreateObject("Marker").AddComponent<SphereCollider>();
        Body(*ball).SetVelocity({0.5f, 0, 0.1f});
    }
    Rigidbody& BallBody() { return Body(*ball); }
    // Where the ball and rod are after a second of play.
    std::vector<float> Play() {
        // The target is given anew before each step, since a move lasts for one step only. It
        // advances 0.001 m per 0.01 s step, which is 0.1 m/s, and ends at z = 0.099 for i = 99.
        for (int i = 0; i < 100; ++i) {
            Body(*rod).MovePosition({0.2f, 0.05f, 0.001f * static_cast<float>(i)});
            Steps(1);
        }
        const glm::vec3 b = ball->GetTransform().Position();
        const glm::vec3 r = rod->GetTransform().Position();
        return {b.x, b.y, b.z, r.x, r.y, r.z};
    }

    // Set by the constructor and not owned: they point into the scene and must not be used after
    // this world is gone.
    SceneObject* ball;
    SceneObject* rod;
    CapsuleCollider* capsule;
    BoxCollider* block;
    SphereCollider* sphere;
};

// The call takes the world as a parameter because the test builds a new one for each case. The
// line is compared with the whole log text, so a change of wording in the engine has to be made
// here as well.
struct BadCall {
    const char* name;
    std::function<void(ArgumentWorld&)> call;
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCall.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCall& call, std::ostream* out) {
    *out << call.name;
}

// A valid ray, so that in the cases using it the distance is the only thing to refuse.
const Ray kAlongX{{-1, 0.05f, 0}, {1, 0, 0}};

// Each case spoils one argument and keeps the others valid, so the line can have only one cause.
// The expected text names the class that reports the refusal, which may be a base: SetFriction
// called on a SphereCollider is reported as Collider.SetFriction. Lines from PhysicsWorld start
// without an object name.
const BadCall kBadCalls[] = {
    {"VelocityNaN",
     [](ArgumentWorld& w) {
         w.BallBody().SetVelocity({kNaN, 0, 0});
     },
     "Ball: Rigidbody.SetVelocity refused (nan, 0, 0): expected finite numbers"},
    {"ForceInfinite",
     [](ArgumentWorld& w) {
         w.BallBody().AddForce({0, kInf, 0});
     },
     "Ball: Rigidbody.AddForce refused (0, inf, 0): expected finite numbers"},
    {"ImpulseNaN",
     [](ArgumentWorld& w) {
         w.BallBody().AddForce({0, 0, kNaN}, ForceMode::Impulse);
     },
     "Ball: Rigidbody.AddForce refused (0, 0, nan): expected finite numbers"},
    {"TeleportNaN",
     [](ArgumentWorld& w) {
         w.BallBody().SetPosition({kNaN, 0, 0});
     },
     "Ball: Rigidbody.SetPosition refused (nan, 0, 0): expected finite numbers"},
    {"MoveTargetInfinite",
     [](ArgumentWorld& w) {
         ArgumentWorld::Body(*w.rod).MovePosition({0, -kInf, 0});
     },
     "Rod: Rigidbody.MovePosition refused (0, -inf, 0): expected finite numbers"},
    {"MassZero", [](ArgumentWorld& w) { w.BallBody().SetMass(0); },
     "Ball: Rigidbody.SetMass refused 0: expected a finite number above 0"},
    {"MassInfinite", [](ArgumentWorld& w) { w.BallBody().SetMass(kInf); },
     "Ball: Rigidbody.SetMass refused inf: expected a finite number above 0"},
    {"DragAboveOne", [](ArgumentWorld& w) { w.BallBody().SetDrag(1.5f); },
     "Ball: Rigidbody.SetDrag refused 1.5: expected at least 0 and at most 1"},
    {"RollingResistanceNegative", [](ArgumentWorld& w) { w.BallBody().SetRollingResistance(-1); },
     "Ball: Rigidbody.SetRollingResistance refused -1: expected a finite number at least 0"},
    {"FrictionNaN",
     [](ArgumentWorld& w) { w.ball->GetComponent<SphereCollider>()->SetFriction(kNaN); },
     "Ball: Collider.SetFriction refused nan: expected a finite number at least 0"},
    {"RestitutionAboveOne",
     [](ArgumentWorld& w) { w.ball->GetComponent<SphereCollider>()->SetRestitution(2); },
     "Ball: Collider.SetRestitution refused 2: expected at least 0 and at most 1"},
    {"PassDirectionInfinite",
     [](ArgumentWorld& w) {
         w.block->SetPassDirection({kInf, 0, 0});
     },
     "Block: Collider.SetPassDirection refused (inf, 0, 0): expected finite numbers"},
    {"BoxSizeNegative",
     [](ArgumentWorld& w) {
         // One bad component refuses the whole vector; the two valid ones must not be stored
         // either.
         w.block->SetSize({0.1f, -0.1f, 0.1f});
     },
     "Block: BoxCollider.SetSize refused (0.1, -0.1, 0.1): expected finite numbers at least 0"},
    {"BoxCenterNaN",
     [](ArgumentWorld& w) {
         w.block->SetCenter({0, kNaN, 0});
     },
     "Block: BoxCollider.SetCenter refused (0, nan, 0): expected finite numbers"},
    {"SphereRadiusNaN",
     [](ArgumentWorld& w) { w.ball->GetComponent<SphereCollider>()->SetRadius(kNaN); },
     "Ball: SphereCollider.SetRadius refused nan: expected a finite number at least 0"},
    {"SphereCenterInfinite",
     [](ArgumentWorld& w) {
         w.sphere->SetCenter({kInf, 0, 0});
     },
     "Marker: SphereCollider.SetCenter refused (inf, 0, 0): expected finite numbers"},
    {"CapsuleRadiusNegative", [](ArgumentWorld& w) { w.capsule->SetRadius(-0.01f); },
     "Rod: CapsuleCollider.SetRadius refused -0.01: expected a finite number at least 0"},
    {"CapsuleHeightInfinite", [](ArgumentWorld& w) { w.capsule->SetHeight(kInf); },
     "Rod: CapsuleCollider.SetHeight refused inf: expected a finite number at least 0"},
    {"CapsuleAxisOutOfRange", [](ArgumentWorld& w) { w.capsule->SetAxis(3); },
     "Rod: CapsuleCollider.SetAxis refused 3: expected at least 0 and at most 2"},
    {"CapsuleCenterNaN",
     [](ArgumentWorld& w) {
         w.capsule->SetCenter({0, 0, kNaN});
     },
     "Rod: CapsuleCollider.SetCenter refused (0, 0, nan): expected finite numbers"},
    {"ColliderRayNaN",
     [](ArgumentWorld& w) {
         // A refused query still has to return something, and that is "no hit".
         EXPECT_FALSE(w.block->Raycast(Ray{{-1, 0.05f, 0}, {kNaN, 0, 0}}, 10));
     },
     "Block: Collider.Raycast refused a ray from (-1, 0.05, 0) along (nan, 0, 0): expected "
     "finite numbers"},
    {"ColliderRayNegativeDistance",
     [](ArgumentWorld& w) { EXPECT_FALSE(w.block->Raycast(kAlongX, -1)); },
     "Block: Collider.Raycast refused the distance -1: expected a finite number at least 0"},
    {"WorldRayOriginInfinite",
     [](ArgumentWorld& w) {
         EXPECT_FALSE(
             w.scene.System<PhysicsWorld>().Raycast(Ray{{-kInf, 0.05f, 0}, {1, 0, 0}}, 10, ~0u));
     },
     "PhysicsWorld.Raycast refused a ray from (-inf, 0.05, 0) along (1, 0, 0): expected finite "
     "numbers"},
    {"WorldRayDistanceInfinite",
     [](ArgumentWorld& w) {
         EXPECT_FALSE(w.scene.System<PhysicsWorld>().Raycast(kAlongX, kInf, ~0u));
     },
     "PhysicsWorld.Raycast refused the distance inf: expected a finite number at least 0"},
};

class BadCallTest : public ::testing::TestWithParam<BadCall> {};

// A caller's mistake is named at the call, with the value, and changes nothing: the
// world plays on exactly as if the call had not been made.
TEST_P(BadCallTest, IsRefusedAtTheCallWithItsValueAndChangesNothing) {
    // Played before the log capture exists, so the captured lines come from the second world
    // alone.
    ArgumentWorld untouched;
    const std::vector<float> expected = untouched.Play();

    LogCapture log;
    ArgumentWorld world;
    GetParam().call(world);
    // Comparing whole vectors fails on a missing line as well as on an extra one. The world is
    // built under the capture, so its setup must log nothing.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{GetParam().line});
    // Exact float equality works because equal inputs give equal steps. A NaN that leaked into a
    // pose would fail here too, as NaN never equals itself.
    EXPECT_EQ(world.Play(), expected);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{GetParam().line}) << "nothing after the call";
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Physics, BadCallTest, ::testing::ValuesIn(kBadCalls),
                         [](const auto& info) { return std::string(info.param.name); });

// A caller that keeps making the same mistake logs it once per object and call.
TEST(BadCallReportTest, EachCallOfEachObjectIsLoggedOnceAndASoundValueIsTakenAgain) {
    LogCapture log;
    ArgumentWorld world;
    Rigidbody& ball = world.BallBody();
    // Nine bad calls give three lines. The ball gets two of them because its calls are counted by
    // method, and they stand in the order of the first round.
    for (int i = 0; i < 3; ++i) {
        ball.SetVelocity({kNaN, 0, 0});
        ball.AddForce({kInf, 0, 0});
        ArgumentWorld::Body(*world.rod).MovePosition({kNaN, 0, 0});
    }
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "Ball: Rigidbody.SetVelocity refused (nan, 0, 0): expected finite numbers",
                  "Ball: Rigidbody.AddForce refused (inf, 0, 0): expected finite numbers",
                  "Rod: Rigidbody.MovePosition refused (nan, 0, 0): expected finite numbers"}));
    ball.SetVelocity({0, 0, 2});
    // Read back before any step, so gravity has not yet added to the velocity and exact equality
    // holds.
    EXPECT_EQ(ball.Velocity(), glm::vec3(0, 0, 2));
}

} // namespace
} // namespace engine::testing_physics
