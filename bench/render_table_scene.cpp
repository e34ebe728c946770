/*
 * Builds the benchmarks' table from primitive shapes, without a scene file. MakeTableScene picks a
 * look by level, then hands one scene to a helper for each part: cabinet, rods, ball and cubes,
 * camera, lights. Every shape goes through a single Builder, whose running count becomes the
 * reported number of renderers, 71 in all. The field's top is the plane y = 0; x runs from goal to
 * goal and z across the table, with blue's handles on the negative side.
 */
#include "render_table_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace bench {

namespace {

using engine::Color;
using engine::MeshShape;
using engine::Renderer;
using engine::SceneObject;
using engine::Texture;

struct Look {
    const char* field;
    const char* frame;
    Color rodTint;
};

// Indexed by level minus one, so the order here is the order of the levels.
const Look kLooks[] = {
    {"field_felt", "frame_wood", Color(1.0f)},
    {"field_sand", "frame_stone", Color(1.0f, 0.9f, 0.65f, 1.0f)},
    {"field_paint", "frame_paint", Color(1.0f, 0.85f, 1.0f, 1.0f)},
};

constexpr Color kBlue{0.12f, 0.3f, 0.95f, 1.0f};
constexpr Color kRed{0.92f, 0.12f, 0.1f, 1.0f};
// Height of the rod axes above the field; AddRod subtracts it to turn a figure's height into one
// local to its rod.
constexpr float kRodHeight = 0.1f;
constexpr float kFigureHeight = 0.14f;

// Holds only a reference, so the scene must outlive it. `count` rises once per Add; a renderer
// attached any other way would be missing from the total.
class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {}

    // The position is local to `parent` when one is given. Size, radius and height are left for
    // the caller to set on the returned renderer.
    Renderer& Add(const std::string& name, glm::vec3 position, MeshShape shape,
                  const char* texture = "", Color color = Color(1.0f),
                  SceneObject* parent = nullptr) {
        SceneObject& object = scene_.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        Renderer& renderer = object.AddComponent<Renderer>();
        renderer.SetShape(shape);
        renderer.GetMaterial().SetMainTexture(Texture(texture));
        renderer.GetMaterial().SetColor(color);
        ++count;
        return renderer;
    }

    Renderer& Box(const std::string& name, glm::vec3 position, glm::vec3 size, const char* texture,
                  Color color = Color(1.0f)) {
        Renderer& box = Add(name, position, MeshShape::Box, texture, color);
        box.SetSize(size);
        return box;
    }

    int count = 0;

private:
    engine::Scene& scene_;
};

// Puts an empty object on the rod's axis and hangs the pole, handle and figures under it, so
// moving the rod moves them all. `figures` holds one z offset per figure.
void AddRod(Builder& build, engine::Scene& scene, const std::string& name, float x, bool blue,
            const std::vector<float>& figures, const Look& look) {
    SceneObject& rod = scene.CreateObject(name);
    rod.SetTag(blue ? "PlayerRod" : "OpponentRod");
    rod.GetTransform().SetPosition({x, kRodHeight, 0.0f});

    // Cylinders and capsules stand along y; turned a quarter about x they lie along z.
    Renderer& pole = build.Add(name + "Pole", {0.0f, 0.0f, 0.0f}, MeshShape::Cylinder, "chrome",
                               look.rodTint, &rod);
    pole.Owner().SetTag("Pole");
    pole.Owner().GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    pole.SetRadius(0.008f);
    pole.SetHeight(1.1f);
    // The pole reaches 0.55 either way, so the handle's centre lies 0.05 beyond its end, blue's on
    // the camera's side.
    const float handleZ = blue ? -0.6f : 0.6f;
    Renderer& handle = build.Add(name + "Handle", {0.0f, 0.0f, handleZ}, MeshShape::Capsule, "",
                                 Color(0.12f, 0.12f, 0.13f, 1.0f), &rod);
    handle.Owner().GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    handle.SetRadius(0.016f);
    handle.SetHeight(0.13f);

    for (std::size_t i = 0; i < figures.size(); ++i) {
        // The local height is 0.07 + 0.004 - 0.1 = -0.026, which puts the figure's centre 0.074
        // above the field and its feet 0.004 clear of it.
        Renderer& figure = build.Add(name + "Man" + std::to_string(i + 1),
                                     {0.0f, kFigureHeight * 0.5f + 0.004f - kRodHeight, figures[i]},
                                     MeshShape::Figure, "", blue ? kBlue : kRed, &rod);
        figure.Owner().SetTag(blue ? "PlayerLittleMan" : "OpponentLittleMan");
        // Figures face the goal they attack: blue toward +x, red toward -x.
        figure.Owner().GetTransform().SetLocalEulerAngles({0.0f, blue ? 90.0f : -90.0f, 0.0f});
        figure.SetHeight(kFigureHeight);
    }
}

// The playing surface, the cabinet under it, the walls and the goals.
void AddCabinet(Builder& build, const Look& look) {
    // Stacked without gaps: the tabletop spans y from -0.02 to 0, the cabinet from -0.22 to -0.02
    // and the legs from -0.82 to -0.22.
    build.Box("Tabletop", {0.0f, -0.01f, 0.0f}, {1.2f, 0.02f, 0.7f}, look.field);
    build.Box("Cabinet", {0.0f, -0.12f, 0.0f}, {1.32f, 0.2f, 0.82f}, look.frame);
    for (float x : {-0.6f, 0.6f}) {
        for (float z : {-0.35f, 0.35f}) {
            build.Box("Leg", {x, -0.52f, z}, {0.07f, 0.6f, 0.07f}, look.frame);
        }
    }
    // Side walls, and end walls with the goal mouth left open.
    for (float z : {-0.38f, 0.38f}) {
        // The inner faces land on the field's edges at z = -0.35 and 0.35, and the tops at y =
        // 0.14, where the score cubes rest.
        build.Box("SideWall", {0.0f, 0.06f, z}, {1.32f, 0.16f, 0.06f}, look.frame)
            .Owner()
            .SetTag("Wall");
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.63f;
        for (float z : {-0.26f, 0.26f}) {
            // Each piece starts 0.11 from the middle, leaving a mouth 0.22 wide, the width the
            // lintel and net share.
            build.Box("EndWall", {x, 0.06f, z}, {0.06f, 0.16f, 0.30f}, look.frame)
                .Owner()
                .SetTag("Wall");
            // Wedges in the corners keep the ball out of them.
            Renderer& wedge = build.Box("Wedge", {side * 0.585f, 0.012f, z * 1.3f},
                                        {0.05f, 0.024f, 0.05f}, look.frame);
            wedge.Owner().GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
        }
        build.Box("Lintel", {x, 0.1f, 0.0f}, {0.06f, 0.08f, 0.22f}, look.frame);
        // The goal: a dark box behind the mouth, closed by a net.
        build.Box("GoalFloor", {side * 0.68f, -0.005f, 0.0f}, {0.1f, 0.01f, 0.24f}, "",
                  Color(0.15f, 0.15f, 0.16f, 1.0f));
        build.Box("Net", {side * 0.68f, 0.04f, 0.0f}, {0.08f, 0.08f, 0.22f}, "net");
    }
}

// Rods stand 0.15 apart, and each red rod mirrors the blue one of its kind, as the strikers at
// 0.225 and -0.225 do. The lists give 1 + 2 + 5 + 3 = 11 figures a side.
void AddRods(Builder& build, engine::Scene& scene, const Look& look) {
    const std::vector<float> goalkeeper{0.0f}, defense{-0.12f, 0.12f},
        midfield{-0.24f, -0.12f, 0.0f, 0.12f, 0.24f}, striker{-0.18f, 0.0f, 0.18f};
    AddRod(build, scene, "Goalkeeper", -0.525f, true, goalkeeper, look);
    AddRod(build, scene, "Defense", -0.375f, true, defense, look);
    AddRod(build, scene, "OppStriker", -0.225f, false, striker, look);
    AddRod(build, scene, "Midfield", -0.075f, true, midfield, look);
    AddRod(build, scene, "OppMidfield", 0.075f, false, midfield, look);
    AddRod(build, scene, "Striker", 0.225f, true, striker, look);
    AddRod(build, scene, "OppDefense", 0.375f, false, defense, look);
    AddRod(build, scene, "OppGoalkeeper", 0.525f, false, goalkeeper, look);
}

void AddBallAndScoreCubes(Builder& build) {
    Renderer& ball = build.Add("Ball", {0.04f, 0.0175f, -0.06f}, MeshShape::Sphere);
    ball.Owner().SetTag("Ball");
    ball.SetRadius(0.0175f);
    // Score cubes wait on the wall tops, blue on the near wall, red on the far one.
    for (int i = 0; i < 5; ++i) {
        // A step of 0.035 leaves 0.01 between cubes 0.025 wide. Blue runs from -0.55 to -0.41; red
        // negates x and runs from 0.55 to 0.41.
        const float x = -0.55f + i * 0.035f;
        build.Box("LittleBlueCube", {x, 0.1525f, -0.38f}, glm::vec3(0.025f), "", kBlue)
            .Owner()
            .SetTag("LittleBlueCube");
        build.Box("LittleRedCube", {-x, 0.1525f, 0.38f}, glm::vec3(0.025f), "", kRed)
            .Owner()
            .SetTag("LittleRedCube");
    }
}

engine::Camera& AddCamera(engine::Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 1.2f, -1.22f});
    // From 1.2 up and 1.22 back, a downward tilt of 45 degrees meets the field at z = -0.02,
    // almost its centre.
    cameraObject.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(40.0f);
    return camera;
}

void AddLights(engine::Scene& scene) {
    SceneObject& sun = scene.CreateObject("Directional Light");
    sun.GetTransform().SetEulerAngles({58.0f, 20.0f, 0.0f});
    engine::Light& sunLight = sun.AddComponent<engine::Light>();
    sunLight.SetIntensity(0.8f);
    sunLight.SetCastsShadows(true);
    SceneObject& spot = scene.CreateObject("Spot Light");
    spot.GetTransform().SetPosition({0.0f, 1.2f, 0.0f});
    spot.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    engine::Light& spotLight = spot.AddComponent<engine::Light>();
    spotLight.SetKind(engine::LightKind::Spot);
    spotLight.SetSpotAngle(50.0f);
    spotLight.SetIntensity(0.3f);
}

} // namespace

TableScene MakeTableScene(glm::ivec2 screen, int level) {
    // A level outside 1 to 3 takes the nearest look: 0 gives the first, 7 the last.
    const Look& look = kLooks[std::clamp(level, 1, 3) - 1];
    TableScene table;
    table.scene = std::make_unique<engine::Scene>();
    engine::Scene& scene = *table.scene;
    engine::InputFrame input;
    input.screenSize = glm::vec2(screen);
    scene.SetInput(input);
    Builder build(scene);
    AddCabinet(build, look);
    AddRods(build, scene, look);
    AddBallAndScoreCubes(build);
    // The camera belongs to the heap-allocated scene, so this pointer survives returning `table`
    // but not the scene's destruction.
    table.camera = &AddCamera(scene);
    AddLights(scene);
    // Read once the last shape is in; a helper that adds shapes must run before this.
    table.renderers = build.count;
    return table;
}

} // namespace bench
