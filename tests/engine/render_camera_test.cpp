/*
 * Cameras are posed in a scene, and their pixel rays, screen points and matrices are checked
 * against each other and against plain trigonometry. MakeCamera puts the screen size into the
 * scene's input, which is where the camera reads it from, and then sets the transform and the
 * field of view. The round trip tests run WorldToScreenPoint and ScreenPointToRay in both orders,
 * and the matrix tests confirm that drawing lands on the same pixels. Pixels count from the bottom
 * left, and the view looks along +z with +x to the right and +y up.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_projection.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "reflected_fields.h"

namespace engine {
namespace {

// Angles are in degrees, and fieldOfView is the full vertical angle.
struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    float fieldOfView;
};

class CameraTest : public ::testing::Test {
protected:
    // Each call adds another object to the same scene and replaces the scene's input, so cameras
    // made earlier in a test see the new screen size too. The scene owns the returned camera.
    Camera& MakeCamera(Pose pose, glm::vec2 screen = {1920.0f, 1080.0f}) {
        InputFrame input;
        input.screenSize = screen;
        scene.SetInput(input);
        SceneObject& object = scene.CreateObject("Main Camera");
        object.GetTransform().SetPosition(pose.position);
        object.GetTransform().SetEulerAngles(pose.euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetFieldOfView(pose.fieldOfView);
        return camera;
    }

    static float AngleDegrees(glm::vec3 a, glm::vec3 b) {
        // Both vectors must have unit length. Rounding can push the dot product of two nearly
        // equal ones just past 1, where acos would give NaN, hence the clamp.
        return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    }

    Scene scene;
};

// The poses are no turn, pitch alone, all three angles together, and a quarter turn of yaw with
// some pitch. Some tests pick an entry by index, so new poses belong at the end.
const std::vector<Pose> kPoses = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 60.0f},
    {{0.0f, 1.9f, -0.46f}, {67.95f, 0.0f, 0.0f}, 35.5f},
    {{-0.534f, 1.204f, -0.311f}, {44.8f, 65.25f, 10.4f}, 63.0f},
    {{-1.0f, 1.2f, 0.0f}, {25.2f, 90.0f, 0.0f}, 35.5f},
};

TEST_F(CameraTest, WorldPointsRoundTripThroughTheirPixelRay) {
    const std::vector<glm::vec3> offsets = {
        {0.0f, 0.0f, 2.0f}, {0.3f, -0.2f, 1.5f}, {-0.6f, 0.35f, 2.5f}, {0.05f, 0.4f, 0.8f}};
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose);
        const Transform& transform = camera.GetTransform();
        for (glm::vec3 offset : offsets) {
            // Points placed in front of the camera, in its own frame.
            const glm::vec3 world = transform.Position() + transform.Rotation() * offset;
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            // The z of a screen point is the depth along the view direction, not the distance to
            // the camera: offset (0.3, -0.2, 1.5) gives 1.5, although the point is about 1.54
            // away.
            EXPECT_NEAR(screen.z, offset.z, 1e-5f);

            const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
            // With a unit direction this dot product is the distance along the ray to the point
            // nearest to world, so closest is the foot of the perpendicular and coincides with
            // world when the ray passes through it.
            const float along = glm::dot(world - ray.origin, ray.direction);
            const glm::vec3 closest = ray.origin + ray.direction * along;
            EXPECT_LT(glm::distance(closest, world), 1e-5f)
                << "pose euler " << pose.euler.x << "," << pose.euler.y << " offset " << offset.x
                << "," << offset.y << "," << offset.z;
        }
    }
}

TEST_F(CameraTest, PixelsRoundTripThroughPointsOnTheirRay) {
    Camera& camera = MakeCamera(kPoses[2], {800.0f, 600.0f});
    // The last pixel lies outside the 800x600 screen, which shows that neither direction clamps to
    // the edges.
    for (glm::vec2 pixel : {glm::vec2(0.0f, 0.0f), glm::vec2(800.0f, 600.0f),
                            glm::vec2(123.0f, 456.0f), glm::vec2(-50.0f, 700.0f)}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        // Points on one ray share a pixel whatever their distance, so the 3 is arbitrary; it just
        // has to be positive to stay in front of the camera.
        const glm::vec3 screen = camera.WorldToScreenPoint(ray.origin + ray.direction * 3.0f);
        EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
        EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
    }
}

TEST_F(CameraTest, CentrePixelLooksForwardAndScreenEdgesSpanTheFieldOfView) {
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose);
        const Transform& transform = camera.GetTransform();
        const glm::vec3 centre = camera.ScreenPointToRay({960.0f, 540.0f}).direction;
        EXPECT_LT(glm::distance(centre, transform.Forward()), 1e-6f);
        EXPECT_LT(
            glm::distance(camera.ScreenPointToRay({960.0f, 540.0f}).origin, transform.Position()),
            1e-6f);

        const glm::vec3 top = camera.ScreenPointToRay({960.0f, 1080.0f}).direction;
        EXPECT_NEAR(AngleDegrees(top, centre), pose.fieldOfView / 2.0f, 1e-3f);
        EXPECT_GT(glm::dot(top, transform.Up()), 0.0f);
        // Moving straight up from the centre must not add a sideways part, even when the camera is
        // rolled.
        EXPECT_NEAR(glm::dot(top, transform.Right()), 0.0f, 1e-6f);

        // The aspect ratio scales the tangent of the half angle, not the angle itself. For 60
        // degrees: tan 30 = 0.577, times 16/9 is 1.026, which gives about 45.7 degrees to the
        // side.
        const float halfWidth = glm::degrees(
            std::atan(std::tan(glm::radians(pose.fieldOfView / 2.0f)) * 1920.0f / 1080.0f));
        const glm::vec3 right = camera.ScreenPointToRay({1920.0f, 540.0f}).direction;
        EXPECT_NEAR(AngleDegrees(right, centre), halfWidth, 1e-3f);
        EXPECT_GT(glm::dot(right, transform.Right()), 0.0f);

        const glm::vec3 bottomLeft = camera.ScreenPointToRay({0.0f, 0.0f}).direction;
        EXPECT_LT(glm::dot(bottomLeft, transform.Right()), 0.0f);
        EXPECT_LT(glm::dot(bottomLeft, transform.Up()), 0.0f);
    }
}

TEST_F(CameraTest, FrameIsLeftHandedWithScreenRightAlongPlusX) {
    Camera& camera = MakeCamera({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 60.0f});
    const glm::vec3 right = camera.WorldToScreenPoint({1.0f, 0.0f, 5.0f});
    // At depth 5 the half height is 5 * tan 30 = 2.89, so one unit to the right is 540 / 2.89 =
    // 187 pixels, near x = 1147.
    EXPECT_GT(right.x, 960.0f);
    EXPECT_FLOAT_EQ(right.y, 540.0f);
    const glm::vec3 up = camera.WorldToScreenPoint({0.0f, 1.0f, 5.0f});
    EXPECT_GT(up.y, 540.0f);
    EXPECT_FLOAT_EQ(up.x, 960.0f);
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f) << "behind the camera";

    // A positive pitch tips the view down; a positive yaw turns +z toward +x.
    camera.GetTransform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    // A pitch of 30 degrees gives y = -sin 30 = -0.5.
    EXPECT_LT(camera.ScreenPointToRay({960.0f, 540.0f}).direction.y, -0.49f);
    camera.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_GT(camera.ScreenPointToRay({960.0f, 540.0f}).direction.x, 0.999f);
}

TEST_F(CameraTest, ScreenSizeFollowsTheScenesInput) {
    Camera& camera = MakeCamera(kPoses[1]);
    const glm::vec3 forward = camera.GetTransform().Forward();
    InputFrame resized;
    resized.screenSize = {800.0f, 600.0f};
    // Nothing is called on the camera after the resize, so this fails if the camera caches the
    // screen size. The centre moves from (960, 540) to (400, 300), and the old centre no longer
    // looks forward.
    scene.SetInput(resized);
    EXPECT_EQ(camera.ScreenSize(), glm::vec2(800.0f, 600.0f));
    EXPECT_LT(glm::distance(camera.ScreenPointToRay({400.0f, 300.0f}).direction, forward), 1e-6f);
    EXPECT_GT(glm::distance(camera.ScreenPointToRay({960.0f, 540.0f}).direction, forward), 0.1f);
}

TEST_F(CameraTest, MatricesProjectLikeWorldToScreenPoint) {
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose, {1280.0f, 720.0f});
        const Transform& transform = camera.GetTransform();
        const glm::vec3 world =
            transform.Position() + transform.Rotation() * glm::vec3(0.2f, -0.1f, 1.7f);
        const glm::vec3 expected = camera.WorldToScreenPoint(world);
        // projectNO assumes clip depth from -1 to 1, the OpenGL convention, and maps it to 0 to 1.
        // Its z is therefore not the view depth in expected.z and gets its own range check.
        const glm::vec3 drawn =
            glm::projectNO(world, camera.ViewMatrix(), camera.ProjectionMatrix(),
                           glm::vec4(0.0f, 0.0f, 1280.0f, 720.0f));
        EXPECT_NEAR(drawn.x, expected.x, 1e-2f);
        EXPECT_NEAR(drawn.y, expected.y, 1e-2f);
        EXPECT_GT(drawn.z, 0.0f);
        EXPECT_LT(drawn.z, 1.0f) << "inside the depth range";
    }
}

TEST_F(CameraTest, DegenerateSettingsStillGiveFiniteRaysAndMatrices) {
    // A zero field of view and a 0x0 screen would put zeros into the divisions by width, height
    // and tangent.
    Camera& camera = MakeCamera({{0.0f, 1.0f, 0.0f}, {45.0f, 0.0f, 0.0f}, 0.0f}, {0.0f, 0.0f});
    const Ray ray = camera.ScreenPointToRay({10.0f, 10.0f});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.direction.y) &&
                std::isfinite(ray.direction.z));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    const glm::mat4 projection = camera.ProjectionMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_TRUE(std::isfinite(projection[column][row]));
        }
    }
}

// A camera framed for 16:9 keeps its sideways view on a narrower screen and its
// upward view on a wider one.
TEST_F(CameraTest, AReferenceAspectKeepsTheNarrowerExtentOfTheView) {
    const Pose pose{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 40.0f};
    const float tanHalf = std::tan(glm::radians(20.0f));
    const float wide = tanHalf * 16.0f / 9.0f; // the 16:9 view's half width at depth 1
    struct Case {
        glm::vec2 screen;
        glm::vec3 edgePoint; // at depth 1 on the edge that is kept
        glm::vec2 pixel;     // where it must show
    };
    // On 4:3 the sideways half extent stays at 0.647 and the upward one grows from 0.364 to 0.647
    // * 3/4 = 0.485. On 2340x1080 the upward one stays at 0.364 and the sides widen. At exactly
    // 16:9 both are kept, so that screen appears twice.
    const Case cases[] = {
        {{1920, 1080}, {wide, 0, 1}, {1920, 540}},     {{1920, 1080}, {0, tanHalf, 1}, {960, 1080}},
        {{1024, 768}, {wide, 0, 1}, {1024, 384}},      {{1080, 1920}, {wide, 0, 1}, {1080, 960}},
        {{2340, 1080}, {0, tanHalf, 1}, {1170, 1080}},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(pose, c.screen);
        // The value has to be a float to match the field; stopping on false avoids testing a
        // camera that has no reference aspect.
        ASSERT_TRUE(fixtures::SetReflectedField(camera, "referenceAspect", 16.0f / 9.0f));
        const glm::vec3 shown = camera.WorldToScreenPoint(c.edgePoint);
        EXPECT_NEAR(shown.x, c.pixel.x, 0.05f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(shown.y, c.pixel.y, 0.05f) << c.screen.x << "x" << c.screen.y;
        const Ray ray = camera.ScreenPointToRay(c.pixel);
        // The camera sits at the origin without rotation, so the point's own direction is the
        // expected ray.
        EXPECT_LT(glm::length(ray.direction - glm::normalize(c.edgePoint)), 1e-5f)
            << "the pixel's ray goes through the point";
        // The projection agrees with the pixel mapping.
        const glm::vec4 clip = camera.ProjectionMatrix() * glm::vec4(c.edgePoint, 1.0f);
        // Dividing by w gives -1 to 1 across the screen, which is then mapped to pixels: 1 becomes
        // the full width and 0 the middle.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * c.screen.x, c.pixel.x, 0.05f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * c.screen.y, c.pixel.y, 0.05f);
    }
}

} // namespace
} // namespace engine
