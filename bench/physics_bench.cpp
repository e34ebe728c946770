// Steps the table-shaped world 10,000 times through the engine's physics layer and
// the same world built directly on Bullet, and prints both and their ratio.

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
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "table_world.h"

namespace {

constexpr int kSteps = 10000;

// Moves one rod by move-position each physics step and pushes the ball now and then.
struct RodDriver : engine::Component {
    int rod = 0;
    int step = 0;
    engine::Rigidbody* body = nullptr;
    void OnStart() override { body = GetComponent<engine::Rigidbody>(); }
    void OnPhysicsStep() override {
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
        if (++step % table::kKickEvery == 0) {
            body->AddForce(table::Kick(GetTransform().Position(), kicks++),
                           engine::ForceMode::Impulse);
        }
    }
};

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
        capsule.SetAxis(2);
        capsule.SetRadius(table::kRodRadius);
        capsule.SetHeight(table::kRodLength);
        object.AddComponent<RodDriver>().rod = rod;
        for (int figure = 0; figure < table::kFigures[rod]; ++figure) {
            engine::SceneObject& man = scene->CreateObject("Figure", &object);
            man.GetTransform().SetLocalPosition(
                {0, -table::kFigureDrop, table::FigureZ(rod, figure)});
            man.AddComponent<engine::BoxCollider>().SetSize(table::kFigureSize);
        }
    }
    engine::SceneObject& ball = scene->CreateObject("Ball");
    ball.GetTransform().SetPosition({0.02f, table::kBallRadius, 0.01f});
    ball.AddComponent<engine::Rigidbody>().SetMass(table::kBallMass);
    ball.AddComponent<engine::SphereCollider>().SetRadius(table::kBallRadius);
    ball.AddComponent<BallKicker>();
    return scene;
}

void EngineLayer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::Scene> scene = EngineTable();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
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
        engine::ConfigureWorld(world_);
        for (const table::Block& block : table::StaticBlocks()) {
            Add(Box(block.size), 0, btTransform(btQuaternion::getIdentity(), Vec(block.center)));
        }
        for (int rod = 0; rod < table::kRods; ++rod) {
            Rod& r = rods_.emplace_back();
            auto* capsule =
                new btCapsuleShapeZ(table::kRodRadius, table::kRodLength - 2 * table::kRodRadius);
            shapes_.emplace_back(capsule);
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
                part.body->setActivationState(DISABLE_DEACTIVATION);
            }
        }
        auto* sphere = new btSphereShape(table::kBallRadius);
        shapes_.emplace_back(sphere);
        ball_ = Add(
            sphere, table::kBallMass,
            btTransform(btQuaternion::getIdentity(), btVector3(0.02f, table::kBallRadius, 0.01f)));
        ball_->setSleepingThresholds(0.005f, 0.05f);
        ball_->setCcdMotionThreshold(0.5f * table::kBallRadius);
        ball_->setCcdSweptSphereRadius(0.9f * table::kBallRadius);
    }

    ~RawTable() {
        for (auto& body : bodies_) {
            world_.removeRigidBody(body.get());
        }
    }

    void Step() {
        ++step_;
        for (int rod = 0; rod < table::kRods; ++rod) {
            const btTransform pose = RodPose(rod, step_);
            for (Part& part : rods_[rod].parts) {
                part.body->setWorldTransform(
                    btTransform(pose.getRotation(), pose.getOrigin() + part.local));
            }
        }
        if (step_ % table::kKickEvery == 0) {
            const btVector3& p = ball_->getWorldTransform().getOrigin();
            const glm::vec3 kick = table::Kick({p.x(), p.y(), p.z()}, kicks_++);
            ball_->applyCentralImpulse(Vec(kick));
            ball_->activate(true);
        }
        world_.stepSimulation(table::kStep, 0, table::kStep);
    }

    btVector3 BallPosition() const { return ball_->getWorldTransform().getOrigin(); }

private:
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
        const btVector3 half = Vec(size * 0.5f);
        auto* box = new btBoxShape(half);
        box->setMargin(std::min(0.01f, 0.2f * std::min({half.x(), half.y(), half.z()})));
        shapes_.emplace_back(box);
        return box;
    }

    btRigidBody* Add(btCollisionShape* shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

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

BENCHMARK(EngineLayer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);
BENCHMARK(RawBullet)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

// Prints as the console does and keeps the medians to compare.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    // Alternate the two worlds' runs, so a change in the machine's load hits both alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto engine = reporter.medians.find("EngineLayer");
    const auto raw = reporter.medians.find("RawBullet");
    if (engine != reporter.medians.end() && raw != reporter.medians.end()) {
        std::printf("10000 steps, median: engine layer %.1f ms (%.1f us/step), raw Bullet %.1f ms "
                    "(%.1f us/step), ratio %.3f\n",
                    engine->second, engine->second * 1000.0 / kSteps, raw->second,
                    raw->second * 1000.0 / kSteps, engine->second / raw->second);
    }
    benchmark::Shutdown();
    return 0;
}
