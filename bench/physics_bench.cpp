// Steps two worlds 10,000 times each through the engine's physics layer and built
// directly on Bullet, and prints both and their ratios: the shipped table's bodies
// loaded from its scene file (the real load), and a small table-shaped world.

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "match_motion.h"
#include "shipped_table.h"
#include "table_world.h"

namespace {

// Also the length of the recorded match, so a raw world that replays it uses each recorded step
// once, and the divisor for the time per step that main prints.
constexpr int kSteps = 10000;

// Moves one rod by move-position each physics step and pushes the ball now and then.
struct RodDriver : engine::Component {
    int rod = 0;
    int step = 0;
    engine::Rigidbody* body = nullptr;
    void OnStart() override { body = GetComponent<engine::Rigidbody>(); }
    void OnPhysicsStep() override {
        // Counted up before use, so the first physics step asks for the rod's place at step 1.
        // RawTable::Step counts the same way; if only one of them changed, the two worlds would no
        // longer do the same work.
        ++step;
        body->MovePosition({table::RodX(rod), table::kRodHeight, table::RodZ(rod, step)});
    }
};

struct BallKicker : engine::Component {
    int step = 0;
    int kicks = 0;
    engine::Rigidbody* body = nullptr;
    void OnStart() override { body = GetComponent<engine::Rigidbody>(); }
    void OnPhysicsStep() override {
        // Steps count from 1 and kicks from 0: with a kick every 100 steps, kick 0 would fall on
        // step 100 and kick 1 on step 200. RawTable::Step keeps the same count.
        if (++step % table::kKickEvery == 0) {
            body->AddForce(table::Kick(GetTransform().Position(), kicks++),
                           engine::ForceMode::Impulse);
        }
    }
};

// Builds the small table out of engine objects. RawTable's constructor builds the same blocks,
// rods, figures and ball from the same constants, so a change to a shape, a mass or a starting
// place here has to be made there too.
std::unique_ptr<engine::Scene> EngineTable() {
    auto scene =
        std::make_unique<engine::Scene>(engine::SceneSettings{.physicsStep = table::kStep});
    for (const table::Block& block : table::StaticBlocks()) {
        engine::SceneObject& object = scene->CreateObject("Block");
        object.GetTransform().SetPosition(block.center);
        object.AddComponent<engine::BoxCollider>().SetSize(block.size);
    }
    for (int rod = 0; rod < table::kRods; ++rod) {
        engine::SceneObject& object = scene->CreateObject("Rod");
        object.GetTransform().SetPosition({table::RodX(rod), table::kRodHeight, 0});
        object.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        // Axis 2 is z, the direction in which RodDriver slides the rod.
        capsule.SetAxis(2);
        capsule.SetRadius(table::kRodRadius);
        // The full length, round ends included; RawTable has to take the ends off for Bullet.
        capsule.SetHeight(table::kRodLength);
        object.AddComponent<RodDriver>().rod = rod;
        for (int figure = 0; figure < table::kFigures[rod]; ++figure) {
            // A figure is a child of its rod with a collider but no Rigidbody of its own, so it is
            // placed relative to the rod and only the rod is driven.
            engine::SceneObject& man = scene->CreateObject("Figure", &object);
            man.GetTransform().SetLocalPosition(
                {0, -table::kFigureDrop, table::FigureZ(rod, figure)});
            man.AddComponent<engine::BoxCollider>().SetSize(table::kFigureSize);
        }
    }
    engine::SceneObject& ball = scene->CreateObject("Ball");
    // Slightly off the centre in x and z, with the ball's lowest point at y = 0. RawTable starts
    // its ball at the same place.
    ball.GetTransform().SetPosition({0.02f, table::kBallRadius, 0.01f});
    ball.AddComponent<engine::Rigidbody>().SetMass(table::kBallMass);
    ball.AddComponent<engine::SphereCollider>().SetRadius(table::kBallRadius);
    ball.AddComponent<BallKicker>();
    return scene;
}

// One iteration is a new scene and kSteps ticks. Building and freeing the scene happen while the
// timer is paused; the start of the components falls in the first tick and is timed.
void EngineLayer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::Scene> scene = EngineTable();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            // The frame is as long as the scene's physics step, so that frames and physics steps
            // go one to one, as in RawTable::Step.
            scene->Tick(table::kStep);
        }
        benchmark::DoNotOptimize(scene->Find("Ball")->GetTransform().Position());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// The same world as a game would build it directly on Bullet: kinematic objects get
// their new pose each step, the rest is Bullet's.
class RawTable {
public:
    RawTable() {
        // The engine's own function sets up this world, so both sides begin from the same world
        // settings.
        engine::ConfigureWorld(world_);
        for (const table::Block& block : table::StaticBlocks()) {
            Add(Box(block.size), 0, btTransform(btQuaternion::getIdentity(), Vec(block.center)));
        }
        for (int rod = 0; rod < table::kRods; ++rod) {
            Rod& r = rods_.emplace_back();
            // Bullet's capsule height is only the straight part between the round ends, so both
            // radii come off: a length of 1.0 with a radius of 0.1 leaves 0.8.
            auto* capsule =
                new btCapsuleShapeZ(table::kRodRadius, table::kRodLength - 2 * table::kRodRadius);
            shapes_.emplace_back(capsule);
            // The rod is not one compound body: its capsule and each figure are separate bodies
            // that Step moves together. The capsule sits at the rod's origin, so its offset is
            // zero.
            r.parts.push_back({Add(capsule, 0, RodPose(rod, 0)), btVector3(0, 0, 0)});
            for (int figure = 0; figure < table::kFigures[rod]; ++figure) {
                const btVector3 local(0, -table::kFigureDrop, table::FigureZ(rod, figure));
                r.parts.push_back({Add(Box(table::kFigureSize), 0,
                                       btTransform(btQuaternion::getIdentity(),
                                                   RodPose(rod, 0).getOrigin() + local)),
                                   local});
            }
            for (Part& part : r.parts) {
                part.body->setCollisionFlags(part.body->getCollisionFlags() |
                                             btCollisionObject::CF_KINEMATIC_OBJECT);
                // Bullet would otherwise let a resting body fall asleep, though Step gives these a
                // new pose every step.
                part.body->setActivationState(DISABLE_DEACTIVATION);
            }
        }
        auto* sphere = new btSphereShape(table::kBallRadius);
        shapes_.emplace_back(sphere);
        ball_ = Add(
            sphere, table::kBallMass,
            btTransform(btQuaternion::getIdentity(), btVector3(0.02f, table::kBallRadius, 0.01f)));
        // Below both speeds, linear and angular, Bullet may put the ball to sleep. RawShipped
        // gives its ball the same limits.
        ball_->setSleepingThresholds(0.005f, 0.05f);
        // Continuous collision starts once the ball moves more than half its radius in a step, and
        // then sweeps a sphere a little smaller than the ball. A radius of 0.02 gives a threshold
        // of 0.01 and a swept radius of 0.018.
        ball_->setCcdMotionThreshold(0.5f * table::kBallRadius);
        ball_->setCcdSweptSphereRadius(0.9f * table::kBallRadius);
    }

    ~RawTable() {
        // The world holds plain pointers to the bodies, and bodies_ is destroyed before world_
        // because it is declared later. Without this loop the world's destructor would reach
        // bodies that are already gone.
        for (auto& body : bodies_) {
            world_.removeRigidBody(body.get());
        }
    }

    // Rods first, then the kick, then the simulation, so that the step sees the new poses and the
    // impulse.
    void Step() {
        ++step_;
        for (int rod = 0; rod < table::kRods; ++rod) {
            const btTransform pose = RodPose(rod, step_);
            for (Part& part : rods_[rod].parts) {
                // Adding the offset without turning it is enough, because RodPose never rotates a
                // rod.
                part.body->setWorldTransform(
                    btTransform(pose.getRotation(), pose.getOrigin() + part.local));
            }
        }
        if (step_ % table::kKickEvery == 0) {
            const btVector3& p = ball_->getWorldTransform().getOrigin();
            const glm::vec3 kick = table::Kick({p.x(), p.y(), p.z()}, kicks_++);
            ball_->applyCentralImpulse(Vec(kick));
            // An impulse alone does not wake a sleeping body in Bullet.
            ball_->activate(true);
        }
        // With no substeps allowed Bullet takes exactly one step of the given length, with no time
        // carried over to the next call.
        world_.stepSimulation(table::kStep, 0, table::kStep);
    }

    btVector3 BallPosition() const { return ball_->getWorldTransform().getOrigin(); }

private:
    // One body of a rod and its offset from the rod's origin. The pointer does not own; bodies_
    // does.
    struct Part {
        btRigidBody* body;
        btVector3 local;
    };
    struct Rod {
        std::vector<Part> parts;
    };

    static btVector3 Vec(glm::vec3 v) { return {v.x, v.y, v.z}; }
    static btTransform RodPose(int rod, int step) {
        return btTransform(btQuaternion::getIdentity(),
                           btVector3(table::RodX(rod), table::kRodHeight, table::RodZ(rod, step)));
    }

    btCollisionShape* Box(glm::vec3 size) {
        // Bullet's box takes half extents, so the full size is halved.
        const btVector3 half = Vec(size * 0.5f);
        auto* box = new btBoxShape(half);
        // The collision margin is a fifth of the smallest half extent, at most 0.01. A box 0.02
        // thick has a half extent of 0.01 and gets 0.002; one 0.2 thick would get 0.02 and is held
        // to 0.01. RawShipped::Shape uses the same rule.
        box->setMargin(std::min(0.01f, 0.2f * std::min({half.x(), half.y(), half.z()})));
        shapes_.emplace_back(box);
        return box;
    }

    // Creates a body, keeps it in bodies_ and enters it in the world. Mass 0 makes it immovable
    // for Bullet and leaves its inertia at zero. The shape must already belong to shapes_, since a
    // Bullet body does not own its shape.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        // There is no motion state, so the starting pose goes in through the construction info and
        // later poses are read from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

    // The order of these members matters: the dispatcher needs the configuration and the world
    // needs all four before it. Destruction runs backwards, so bodies go before their shapes, and
    // both before the world.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<Rod> rods_;
    btRigidBody* ball_ = nullptr;
    int step_ = 0;
    int kicks_ = 0;
};

// The counterpart of EngineLayer, with the same number of steps and the same parts outside the
// timer, so the two times can be divided by each other.
void RawBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<RawTable>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            world->Step();
        }
        benchmark::DoNotOptimize(world->BallPosition());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

// The shipped table's rods swing along z by move-position and its ball is pushed now
// and then; nothing else of the game runs.
struct Swing : engine::Component {
    // The body's place in the table's list of bodies, not its number among the rods. RawShipped
    // passes the same number to SwingZ, which keeps both worlds' rods in phase.
    int index = 0;
    int step = 0;
    glm::vec3 start{0.0f};
    engine::Rigidbody* body = nullptr;
    void OnStart() override {
        body = GetComponent<engine::Rigidbody>();
        // The swing is always added to this first position and not to the last one, so rounding
        // errors do not pile up over thousands of steps.
        start = GetTransform().Position();
    }
    void OnPhysicsStep() override {
        ++step;
        const float seconds = GetScene().Settings().physicsStep;
        body->MovePosition(start + glm::vec3(0, 0, shipped::SwingZ(index, step, seconds)));
    }
};

struct ShippedKicker : engine::Component {
    int step = 0;
    int kicks = 0;
    engine::Rigidbody* body = nullptr;
    void OnStart() override { body = GetComponent<engine::Rigidbody>(); }
    void OnPhysicsStep() override {
        // Same count as in RawShipped::Step: steps from 1, kicks from 0. The kick is worked out
        // from the ball's place and mass in this world.
        if (++step % shipped::kKickEvery == 0) {
            body->AddForce(shipped::Kick(GetTransform().Position(), body->Mass(), kicks++),
                           engine::ForceMode::Impulse);
        }
    }
};

// Puts its body where the recorded match had it at the start of each step: a rod by
// move-position and turned, the ball teleported with its speed, or held kinematic while
// the match held it.
struct Replay : engine::Component {
    // Which pose of each recorded step is this body's; it equals the body's index in the table's
    // list, which Matches checks by count.
    std::size_t index = 0;
    const match_motion::Motion* motion = nullptr;
    std::size_t step = 0;
    engine::Rigidbody* body = nullptr;
    void OnStart() override { body = GetComponent<engine::Rigidbody>(); }
    void OnPhysicsStep() override {
        // The counter goes up after use, so the first step takes recorded step 0. Past the end it
        // starts over: with three recorded steps the order is 0, 1, 2, 0. An empty recording would
        // divide by zero, and Matches refuses it beforehand.
        const match_motion::Pose& pose = motion->steps[step++ % motion->steps.size()][index];
        // Switched before anything else, since the way the pose is applied below depends on it,
        // and only on a change, so an unchanged body is not switched again at every step.
        if (body->IsKinematic() != pose.kinematic) {
            body->SetKinematic(pose.kinematic);
        }
        if (pose.kinematic) {
            // A rod the match left where it was is left alone here too.
            if (pose.rotation != GetTransform().Rotation()) {
                GetTransform().SetRotation(pose.rotation);
            }
            if (pose.position != GetTransform().Position()) {
                body->MovePosition(pose.position);
            }
        } else if (pose.position != body->Position() || pose.velocity != body->Velocity()) {
            // A ball that lay still in the match may sleep here too.
            body->SetVelocity(pose.velocity);
            // The recording sets where each step begins and the physics only carries the ball
            // through that one step; where its result differs from the next recorded pose, that
            // pose replaces it.
            body->MovePosition(pose.position);
        }
    }
};

std::string ShippedScenePath() {
    return std::string(TF_SOURCE_DIR) + "/assets/table.json";
}

// Writes the kinematic flag as the scene loader does, so the body counts as one that
// only the scene made kinematic, as the game's rods are.
struct KinematicWriter {
    engine::Rigidbody& target;
    // Enum, State and Operation are empty: they complete the set of calls a visitor of Reflect
    // offers, and only Field has work to do here.
    template <class E> void Enum(std::initializer_list<std::pair<const char*, E>>) {}
    template <class M, class T> void Field(std::string_view name, T M::*member) {
        // Decided at compile time, so the assignment of true is not even compiled for fields of
        // other types, such as a vector. Among the bool fields the name then picks the one to set.
        if constexpr (std::is_same_v<T, bool>) {
            if (name == "isKinematic") {
                target.*member = true;
            }
        }
    }
    template <class M, class T> void State(std::string_view, T M::*) {}
    template <class F> void Operation(std::string_view, F) {}
};

// Gives the object the collider that the part describes. The meaning of desc.size depends on the
// kind: full edge lengths for a box, the radius in x for a sphere, the radius in x and the whole
// height in y for a capsule. RawShipped::Shape reads it the same way.
void AddCollider(engine::SceneObject& object, const shipped::Part& part) {
    using Kind = engine::ShapeDesc::Kind;
    engine::Collider* collider = nullptr;
    switch (part.desc.kind) {
    case Kind::Box: {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetCenter(part.desc.center);
        box.SetSize(part.desc.size);
        collider = &box;
        break;
    }
    case Kind::Sphere: {
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetCenter(part.desc.center);
        sphere.SetRadius(part.desc.size.x);
        collider = &sphere;
        break;
    }
    case Kind::Capsule: {
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetCenter(part.desc.center);
        capsule.SetRadius(part.desc.size.x);
        capsule.SetHeight(part.desc.size.y);
        capsule.SetAxis(part.desc.axis);
        collider = &capsule;
        break;
    }
    case Kind::Mesh: {
        auto& mesh = object.AddComponent<engine::MeshCollider>();
        mesh.SetMesh(part.mesh);
        collider = &mesh;
        break;
    }
    }
    // These settings are common to every kind, so each case above must leave its collider in the
    // pointer.
    collider->SetTrigger(part.trigger);
    collider->SetFriction(part.friction);
    collider->SetRestitution(part.restitution);
    // The part's pass direction is in world space and the collider is given it in the object's own
    // space, so the object must have its final rotation by now. For an object turned 90 degrees
    // about y, world (1, 0, 0) becomes local (0, 0, 1).
    collider->SetPassDirection(glm::inverse(object.GetTransform().Rotation()) * part.passDirection);
}

// The shipped table's parts in a scene of their own: one object per body, below it one
// object per collider, each where the scene file puts it. With a motion the bodies
// replay it; without, the rods swing and the ball is kicked.
std::unique_ptr<engine::Scene> EngineShipped(const shipped::Table& table,
                                             const match_motion::Motion* motion = nullptr) {
    auto scene = std::make_unique<engine::Scene>(engine::SceneSettings{.physicsStep = table.step});
    std::vector<engine::SceneObject*> bodies;
    for (std::size_t i = 0; i < table.bodies.size(); ++i) {
        const shipped::Body& body = table.bodies[i];
        // The names matter: the timing loop finds the ball by its name.
        engine::SceneObject& object = scene->CreateObject(body.kinematic ? "Rod" : "Ball");
        object.GetTransform().SetPosition(body.position);
        object.GetTransform().SetRotation(body.rotation);
        auto& rigid = object.AddComponent<engine::Rigidbody>();
        rigid.SetMass(body.mass);
        rigid.SetDrag(body.drag);
        rigid.SetRollingResistance(body.rollingResistance);
        if (body.kinematic) {
            KinematicWriter writer{rigid};
            engine::Rigidbody::Reflect(writer);
        }
        // A recorded match takes the place of both the swing and the kicks. The component keeps
        // only the pointer, so the motion has to outlive the scene.
        if (motion) {
            Replay& replay = object.AddComponent<Replay>();
            replay.index = i;
            replay.motion = motion;
        } else if (body.kinematic) {
            object.AddComponent<Swing>().index = static_cast<int>(i);
        } else {
            object.AddComponent<ShippedKicker>();
        }
        // Filled in the order of table.bodies, so that a part's body number can be used as an
        // index below.
        bodies.push_back(&object);
    }
    // A negative body number marks a part of the fixed table, which gets an object without a
    // parent.
    for (const shipped::Part& part : table.parts) {
        engine::SceneObject* parent =
            part.body >= 0 ? bodies[static_cast<std::size_t>(part.body)] : nullptr;
        // The ball's collider sits on the ball's own object, as the game's does.
        const bool own = parent && !table.bodies[static_cast<std::size_t>(part.body)].kinematic;
        engine::SceneObject& object = own ? *parent : scene->CreateObject("Part", parent);
        // Only an object made for the part takes the part's place; the ball's object already has
        // its pose from the loop above. Either way the transform is final before AddCollider reads
        // the rotation.
        if (!own) {
            object.GetTransform().SetLocalPosition(part.position);
            object.GetTransform().SetLocalRotation(part.rotation);
            object.GetTransform().SetLocalScale(part.scale);
        }
        AddCollider(object, part);
    }
    return scene;
}

// Times kSteps frames of the engine's shipped table, its bodies moved as the recorded
// match moved them when there is one.
void TimeEngineShipped(benchmark::State& state, const shipped::Table& table,
                       const match_motion::Motion* motion) {
    for (auto _ : state) {
        state.PauseTiming();
        // Built anew for each iteration, so step counters and poses begin from the start every
        // time.
        std::unique_ptr<engine::Scene> scene = EngineShipped(table, motion);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            scene->Tick(table.step);
        }
        benchmark::DoNotOptimize(scene->Find("Ball")->GetTransform().Position());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

void EngineShippedTable(benchmark::State& state) {
    // Loaded once, outside the timed loop, so reading the file is not part of the result.
    const shipped::Table table = shipped::Load(ShippedScenePath());
    if (!table.error.empty()) {
        state.SkipWithError(table.error.c_str());
        return;
    }
    TimeEngineShipped(state, table, nullptr);
}

// The shipped table's parts as a game would build them directly on Bullet, with the
// engine's pair rules: only pairs with the dynamic ball, never two parts of one body,
// and the one-way plates letting the ball through along their pass direction.
class RawShipped {
public:
    explicit RawShipped(const shipped::Table& table, const match_motion::Motion* motion = nullptr)
        : table_(table), motion_(motion) {
        engine::ConfigureWorld(world_);
        // Set before any body is added, so even the pairs found on adding are judged by the
        // filter. It replaces Bullet's own test of collision groups.
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        // Every collider becomes a Bullet body of its own, so a rod is several kinematic bodies
        // that are moved together. What belongs together is known only by the body number kept on
        // each.
        for (std::size_t i = 0; i < table.parts.size(); ++i) {
            const shipped::Part& part = table.parts[i];
            const shipped::Body* body =
                part.body >= 0 ? &table.bodies[static_cast<std::size_t>(part.body)] : nullptr;
            const bool dynamic = body && !body->kinematic;
            btCollisionShape* shape = Shape(part);
            // A mesh without triangles has no shape and is left out. From then on positions in
            // objects_ and in table.parts differ, which is why the part's number is stored with
            // the body.
            if (!shape) {
                continue;
            }
            const float mass = dynamic ? body->mass : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (dynamic) {
                shape->calculateLocalInertia(mass, inertia);
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            // The pose at step 0. When a match is replayed, the first Step overwrites it for the
            // rods and, where it differs, for the ball.
            info.m_startWorldTransform = PoseOf(part, 0);
            auto object = std::make_unique<btRigidBody>(info);
            // The first index is the body's number, -1 for the fixed table, and the second the
            // part's number. Filter, OneWayDispatcher and Replay find their data through them.
            object->setUserIndex(part.body);
            object->setUserIndex2(static_cast<int>(i));
            object->setFriction(part.friction);
            object->setRestitution(part.restitution);
            int flags = object->getCollisionFlags();
            if (part.trigger) {
                // Bullet still finds a trigger's contacts but does not push anything apart for
                // them.
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            }
            if (body && body->kinematic) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                object->setActivationState(DISABLE_DEACTIVATION);
                moving_.push_back({object.get(), i});
            }
            // Set before the body joins the world, because Bullet sorts a body into static or
            // moving when it is added.
            object->setCollisionFlags(flags);
            if (dynamic) {
                // The same radius as Shape gives the sphere: the largest scale counts, so a radius
                // of 0.5 under a scale of (1, 2, 1) becomes 1.0.
                const float radius =
                    part.desc.size.x * std::max({part.scale.x, part.scale.y, part.scale.z});
                object->setSleepingThresholds(0.005f, 0.05f);
                object->setCcdMotionThreshold(0.5f * radius);
                object->setCcdSweptSphereRadius(0.9f * radius);
                // Drag slows only the ball's travel; its spin is left undamped.
                object->setDamping(body->drag, 0);
                object->setRollingFriction(body->rollingResistance);
                // Step, Replay and BallPosition reach the ball through this one pointer, so the
                // table has to have exactly one part on a dynamic body. BallPosition does not test
                // it for null.
                ball_ = object.get();
                ballMass_ = mass;
            }
            world_.addRigidBody(object.get());
            objects_.push_back(std::move(object));
        }
    }

    ~RawShipped() {
        // As in RawTable, the bodies leave while the world still exists.
        for (auto& object : objects_) {
            world_.removeRigidBody(object.get());
        }
    }

    void Step(float seconds) {
        // Counted first, so the swing starts at step 1 as in the Swing component, while Replay
        // subtracts 1 to begin with recorded step 0.
        ++step_;
        if (motion_) {
            Replay();
        } else {
            for (const Moving& moving : moving_) {
                moving.object->setWorldTransform(PoseOf(table_.parts[moving.part], step_, seconds));
            }
        }
        // No kicks during a replay: the recorded poses and velocities already decide how the ball
        // moves.
        if (!motion_ && ball_ && step_ % shipped::kKickEvery == 0) {
            const btVector3& p = ball_->getWorldTransform().getOrigin();
            const glm::vec3 kick = shipped::Kick({p.x(), p.y(), p.z()}, ballMass_, kicks_++);
            ball_->applyCentralImpulse({kick.x, kick.y, kick.z});
            ball_->activate(true);
        }
        world_.stepSimulation(seconds, 0, seconds);
    }

    btVector3 BallPosition() const { return ball_->getWorldTransform().getOrigin(); }

private:
    // A part of a rod and its number in table.parts, from which its pose is worked out at each
    // step.
    struct Moving {
        btRigidBody* object;
        std::size_t part;
    };

    class Filter : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                     btBroadphaseProxy* proxy1) const override {
            const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
            // Two parts of one rod, say both with body number 3, never meet. Parts of the fixed
            // table share -1, so they are kept out of this test.
            if (a->getUserIndex() >= 0 && a->getUserIndex() == b->getUserIndex()) {
                return false;
            }
            // At least one of the two must be dynamic. Ball against rod passes; rod against rod
            // and rod against wall do not, nor does anything against a ball that is held
            // kinematic.
            return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
        }
    };

    class OneWayDispatcher : public btCollisionDispatcher {
    public:
        OneWayDispatcher(btCollisionConfiguration* configuration, const shipped::Table& table)
            : btCollisionDispatcher(configuration), table_(table) {}
        bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
            // Bullet may hand over the two bodies in either order, so each is tried as the plate.
            // Without a response the contact is still found, but the solver leaves it out.
            return btCollisionDispatcher::needsResponse(a, b) && !LetsThrough(a, b) &&
                   !LetsThrough(b, a);
        }

    private:
        bool LetsThrough(const btCollisionObject* oneWay, const btCollisionObject* ball) const {
            const glm::vec3& pass =
                table_.parts[static_cast<std::size_t>(oneWay->getUserIndex2())].passDirection;
            // A zero direction marks an ordinary part that blocks from both sides. The other body
            // has to be dynamic, since only the ball is let through.
            if (pass == glm::vec3(0.0f) || ball->isStaticOrKinematicObject()) {
                return false;
            }
            // Measured relative to the plate, so the plate's own speed counts too.
            const btVector3 relative = static_cast<const btRigidBody*>(ball)->getLinearVelocity() -
                                       static_cast<const btRigidBody*>(oneWay)->getLinearVelocity();
            // For a plate that passes along (1, 0, 0), a relative velocity of (2, 0, 0) gives 2
            // and goes through, while (-2, 0, 0) gives -2 and is stopped. Moving exactly sideways
            // gives 0 and is stopped as well.
            return relative.dot({pass.x, pass.y, pass.z}) > 0;
        }
        const shipped::Table& table_;
    };

    static btVector3 Vec(glm::vec3 v) { return {v.x, v.y, v.z}; }
    // Bullet takes w last, whereas glm's constructor takes it first, so the parts are passed by
    // name.
    static btQuaternion Quat(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

    // Every body where the recorded match had it at the start of this step.
    void Replay() {
        const std::vector<match_motion::Pose>& poses =
            motion_->steps[static_cast<std::size_t>(step_ - 1) % motion_->steps.size()];
        for (const Moving& moving : moving_) {
            const shipped::Part& part = table_.parts[moving.part];
            const match_motion::Pose& body = poses[static_cast<std::size_t>(part.body)];
            // A Bullet shape is centred on its body's origin, so the collider's own centre has to
            // go into the pose: scaled, then turned with the part, and below turned with the body.
            const glm::vec3 center = part.rotation * (part.scale * part.desc.center);
            moving.object->setWorldTransform(
                btTransform(Quat(body.rotation * part.rotation),
                            Vec(body.position + body.rotation * (part.position + center))));
        }
        if (!ball_) {
            return;
        }
        const match_motion::Pose& ball = poses[static_cast<std::size_t>(ball_->getUserIndex())];
        // This has to come before the velocity is set, because the switch clears the ball's speed.
        if (ball.kinematic != ball_->isKinematicObject()) {
            SetBallKinematic(ball.kinematic);
        }
        const btVector3 position = Vec(ball.position);
        const btVector3 velocity = Vec(ball.velocity);
        // A ball that lay still in the match may sleep here too.
        if (position != ball_->getWorldTransform().getOrigin() ||
            velocity != ball_->getLinearVelocity()) {
            // The ball keeps its present rotation: as in the engine's Replay component, only place
            // and speed are taken from the match for a dynamic ball.
            ball_->setWorldTransform(
                btTransform(ball_->getWorldTransform().getRotation(), position));
            if (!ball.kinematic) {
                ball_->setLinearVelocity(velocity);
                ball_->activate(true);
            }
        }
    }

    // As the engine switches a body: out of the world, new mass and flags, back in.
    void SetBallKinematic(bool kinematic) {
        // Bullet files a body as static or moving when it is added, and Filter is asked about
        // pairs only when they form. Taking the ball out and putting it back has both decided anew
        // for its new state.
        world_.removeRigidBody(ball_);
        const btVector3 zero(0, 0, 0);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            ball_->getCollisionShape()->calculateLocalInertia(ballMass_, inertia);
        }
        // Mass 0 makes the body immovable; on the way back the mass comes from ballMass_, since
        // the body no longer knows it.
        ball_->setMassProps(kinematic ? 0.0f : ballMass_, inertia);
        // Setting the mass changes only the local inertia; this brings the world-space one into
        // line.
        ball_->updateInertiaTensor();
        ball_->setLinearVelocity(zero);
        ball_->setAngularVelocity(zero);
        // Read after setMassProps, which changes the static flag itself. Flags read earlier would
        // put the old state back.
        const int flags = ball_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        ball_->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                           : flags);
        // Has to be the forcing call: the ordinary setter refuses to leave DISABLE_DEACTIVATION,
        // so a released ball could never sleep again.
        ball_->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        world_.addRigidBody(ball_);
    }

    // The collider's pose at a step: its body's swing, then its own place on the body.
    btTransform PoseOf(const shipped::Part& part, int step, float seconds = 0) const {
        const glm::vec3 center = part.rotation * (part.scale * part.desc.center);
        if (part.body < 0) {
            return btTransform(Quat(part.rotation), Vec(part.position + center));
        }
        const shipped::Body& body = table_.bodies[static_cast<std::size_t>(part.body)];
        glm::vec3 origin = body.position;
        if (body.kinematic) {
            // The swing is along world z and is added before the body's rotation is applied to the
            // part's offset, as Swing moves the body's position.
            origin.z += shipped::SwingZ(part.body, step, seconds);
        }
        return btTransform(Quat(body.rotation * part.rotation),
                           Vec(origin + body.rotation * (part.position + center)));
    }

    btCollisionShape* Shape(const shipped::Part& part) {
        using Kind = engine::ShapeDesc::Kind;
        const glm::vec3 scale = part.scale;
        btCollisionShape* shape = nullptr;
        switch (part.desc.kind) {
        case Kind::Box: {
            // A mirrored part has a negative scale, which must not become a negative extent.
            const btVector3 half = Vec(glm::abs(part.desc.size * scale) * 0.5f);
            auto* box = new btBoxShape(half);
            box->setMargin(std::min(0.01f, 0.2f * std::min({half.x(), half.y(), half.z()})));
            shape = box;
            break;
        }
        case Kind::Sphere:
            // A Bullet sphere cannot be stretched unevenly, so the largest of the three scales is
            // used.
            shape = new btSphereShape(part.desc.size.x * std::max({scale.x, scale.y, scale.z}));
            break;
        case Kind::Capsule: {
            const int axis = part.desc.axis;
            // The two axes across the capsule decide its radius: for axis 2 these are 0 and 1, and
            // the larger scale wins.
            const float radius =
                part.desc.size.x * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // The straight part without the round ends. A height of 0.5 with a radius of 0.1
            // leaves 0.3; a height of 0.1 would give -0.1 and is raised to 0, which is a sphere.
            const float cylinder = std::max(0.0f, part.desc.size.y * scale[axis] - 2 * radius);
            // Bullet has one class for each axis, and the plain btCapsuleShape lies along y. The
            // cast gives the branches a common type.
            shape = axis == 0
                        ? static_cast<btCollisionShape*>(new btCapsuleShapeX(radius, cylinder))
                    : axis == 1 ? new btCapsuleShape(radius, cylinder)
                                : new btCapsuleShapeZ(radius, cylinder);
            break;
        }
        case Kind::Mesh: {
            const engine::Mesh& mesh = *part.mesh;
            if (mesh.indices.empty()) {
                return nullptr;
            }
            auto triangles = std::make_unique<btTriangleMesh>();
            // Three indices make a triangle, and an incomplete rest is dropped: seven indices give
            // two triangles. The scale goes straight into the corners, so the shape itself needs
            // none.
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                triangles->addTriangle(Vec(mesh.positions[mesh.indices[i]] * scale),
                                       Vec(mesh.positions[mesh.indices[i + 1]] * scale),
                                       Vec(mesh.positions[mesh.indices[i + 2]] * scale));
            }
            shape = new btBvhTriangleMeshShape(triangles.get(), true);
            // The shape only points at the triangles, so they must live as long as it does. That
            // holds because meshes_ is declared before shapes_ and is therefore destroyed after
            // it.
            meshes_.push_back(std::move(triangles));
            break;
        }
        }
        shapes_.emplace_back(shape);
        return shape;
    }

    // Held by reference, as the motion is by pointer, so both must outlive this object. table_ and
    // filter_ stand before the dispatcher and the world, which keep references to them.
    const shipped::Table& table_;
    const match_motion::Motion* motion_;
    Filter filter_;
    btDefaultCollisionConfiguration configuration_;
    OneWayDispatcher dispatcher_{&configuration_, table_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> objects_;
    std::vector<Moving> moving_;
    btRigidBody* ball_ = nullptr;
    // Kept apart from the body, whose own mass is 0 while it is held kinematic.
    float ballMass_ = 1.0f;
    int step_ = 0;
    int kicks_ = 0;
};

// The same for the shipped table built directly on Bullet.
void TimeRawShipped(benchmark::State& state, const shipped::Table& table,
                    const match_motion::Motion* motion) {
    for (auto _ : state) {
        state.PauseTiming();
        // The table and the motion are shared between iterations; the world is new each time, so
        // its step count and its place in the recording start from zero.
        auto world = std::make_unique<RawShipped>(table, motion);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            world->Step(table.step);
        }
        benchmark::DoNotOptimize(world->BallPosition());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

void RawShippedTable(benchmark::State& state) {
    const shipped::Table table = shipped::Load(ShippedScenePath());
    if (!table.error.empty()) {
        state.SkipWithError(table.error.c_str());
        return;
    }
    TimeRawShipped(state, table, nullptr);
}

// The shipped table's bodies moved as a seeded match moved them.
const match_motion::Motion& RecordedMotion() {
    // Recorded on the first call and then shared by both match benchmarks and all their
    // repetitions. Since it is static it also outlives every scene and world that points to it,
    // and playing the match is never timed.
    static const match_motion::Motion motion = match_motion::Record(kSteps);
    return motion;
}

// The recorded match's bodies must be the ones the scene file lists, in its order.
bool Matches(const shipped::Table& table, const match_motion::Motion& motion,
             benchmark::State& state) {
    const std::string& error = !table.error.empty() ? table.error : motion.error;
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    // Looking at the first step is enough, because the recorder uses the same list of bodies at
    // every step. Only the number is compared, not which body is which.
    if (motion.steps.empty() || motion.steps.front().size() != table.bodies.size()) {
        state.SkipWithError("the match's bodies are not the scene file's");
        return false;
    }
    return true;
}

void EngineMatchTable(benchmark::State& state) {
    const shipped::Table table = shipped::Load(ShippedScenePath());
    const match_motion::Motion& motion = RecordedMotion();
    if (Matches(table, motion, state)) {
        TimeEngineShipped(state, table, &motion);
    }
}

void RawMatchTable(benchmark::State& state) {
    const shipped::Table table = shipped::Load(ShippedScenePath());
    const match_motion::Motion& motion = RecordedMotion();
    if (Matches(table, motion, state)) {
        TimeRawShipped(state, table, &motion);
    }
}

// One iteration is already kSteps steps, so each run is a single one and the repetitions supply
// the runs for the median. main looks the results up by these function names, so a renamed
// benchmark has to be renamed there too.
BENCHMARK(EngineMatchTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RawMatchTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EngineShippedTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RawShippedTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EngineLayer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RawBullet)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prints as the console does and keeps the CPU-time medians to compare: both worlds run
// on one thread, and on a shared machine the wall clock also counts other people's work.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only when writing to a terminal, so a redirected report has no control codes in it.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The library adds this aggregate only when a benchmark is repeated, so with a single
            // repetition nothing is kept and main prints no comparison.
            if (run.aggregate_name == "median") {
                // The bare function name, without the suffixes for iterations and repetitions that
                // the console shows. The time is in the benchmark's own unit, here milliseconds.
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    // Alternate the worlds' runs, so a change in the machine's load hits both alike; 15
    // runs of each unless the command line asks otherwise.
    std::vector<char*> args(argv, argv + argc);
    // Arrays and not string literals, since argv holds pointers to writable characters. They live
    // until main ends, as the argument list needs.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=15";
    // Put right behind the program's name and ahead of the user's arguments, so the same flag
    // given on the command line comes later and wins.
    args.insert(args.begin() + 1, {interleave, repetitions});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto print = [&](const char* world, const char* engineName, const char* rawName) {
        const auto engine = reporter.medians.find(engineName);
        const auto raw = reporter.medians.find(rawName);
        // Either one may be absent, for example when a filter on the command line chose only some
        // benchmarks; then the line is left out.
        if (engine != reporter.medians.end() && raw != reporter.medians.end()) {
            // Medians are in milliseconds, so a run of 25.0 ms is 25.0 * 1000 / 10000 = 2.5 us a
            // step. A ratio above 1 means that the engine layer took longer than raw Bullet.
            std::printf(
                "%s, %d steps, median CPU time: engine layer %.1f ms (%.1f us/step), raw Bullet "
                "%.1f ms (%.1f us/step), ratio %.3f\n",
                world, kSteps, engine->second, engine->second * 1000.0 / kSteps, raw->second,
                raw->second * 1000.0 / kSteps, engine->second / raw->second);
        }
    };
    print("seeded match's motion", "EngineMatchTable", "RawMatchTable");
    print("shipped table", "EngineShippedTable", "RawShippedTable");
    print("small table", "EngineLayer", "RawBullet");
    benchmark::Shutdown();
    return 0;
}
