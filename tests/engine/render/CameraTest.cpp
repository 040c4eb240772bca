/*
 * Checks how a camera turns world points into pixels and pixels into rays, which camera counts as
 * the main one, and where the pixel size comes from. Most tests place a camera through MakeCamera,
 * then compare its answers with hand-worked numbers or with its own matrices. The pixel size is
 * the Screen's unless the camera has a target texture. Screen's size is shared by all the tests in
 * the process, so a test that changes it puts the default back before it ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

namespace {

class Cameras : public TestWorld {
protected:
    // Passing false for `main` leaves the tag off, which is what keeps Camera::Main from finding
    // the camera.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler, bool main = true) {
        GameObject& go = GameObject::Create("Camera");
        if (main)
            go.SetTag(Camera::kMainCameraTag);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
};

TEST(ScreenSize, HeadlessDefaultIsPortraitAndSettable) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    // A height of 0 is raised to 1, so dividing by the height stays defined.
    Screen::SetSize(800, 0);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(Cameras, ScreenOriginIsLowerLeft) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Straight ahead lands in the middle, 540 / 2 and 960 / 2. The z is the distance in front of
    // the camera, not a depth from 0 to 1.
    Vec3 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270, 1e-2f);
    EXPECT_NEAR(centre.y, 480, 1e-2f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // Up in the world is up on screen (larger y), right is right.
    Vec3 upRight = camera.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 270);
    EXPECT_GT(upRight.y, 480);

    // x stays in the middle, so the ray tilts only downwards. For a unit direction the two bounds
    // put the tilt between about 24 and 37 degrees.
    engine::Ray down = camera.ScreenPointToRay({270, 0});  // bottom edge of the screen
    EXPECT_LT(down.direction.y, -0.4f);
    EXPECT_GT(down.direction.z, 0.8f);
    EXPECT_NEAR(glm::length(down.direction), 1.0f, 1e-5f);
}

TEST_F(Cameras, RayAndProjectionRoundTrip) {
    Camera& camera = MakeCamera({3, 8, -6}, {40, 25, 0});
    for (Vec2 pixels : {Vec2(0, 0), Vec2(540, 960), Vec2(100, 700), Vec2(270, 480)}) {
        engine::Ray ray = camera.ScreenPointToRay(pixels);
        // The 20 is measured along the ray, which slants for pixels away from the middle, so it is
        // not the point's depth. `back.z` carries that depth, and ScreenToWorldPoint needs it to
        // return to the same point.
        Vec3 world = ray.GetPoint(20);
        Vec3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, pixels.x, 0.05f);
        EXPECT_NEAR(back.y, pixels.y, 0.05f);
        Vec3 again = camera.ScreenToWorldPoint(back);
        EXPECT_NEAR(glm::distance(again, world), 0.0f, 1e-3f);
    }
}

// The screen point is worked out from a kept projection: every change it depends on shows.
TEST_F(Cameras, ScreenPointsFollowEveryChangeOfTheView) {
    GameObject& rig = GameObject::Create("Rig");
    Camera& camera = MakeCamera({0, 5, -10}, {20, 0, 0});
    camera.GetTransform().SetParent(&rig.GetTransform());
    const Vec3 world{1, 2, 3};
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps add up: none is undone, so each starts from the view the one before it left.
    const Step steps[] = {
        {"nothing", [] {}},
        {"moved",
         [&] {
             camera.GetTransform().SetPosition({2, 5, -10});
         }},
        {"turned",
         [&] {
             camera.GetTransform().SetEulerAngles({30, 10, 0});
         }},
        {"parent moved",
         [&] {
             rig.GetTransform().SetPosition({0, 1, 0});
         }},
        {"field of view", [&] { camera.SetFieldOfView(40); }},
        {"near plane", [&] { camera.SetNearClipPlane(2); }},
        {"far plane", [&] { camera.SetFarClipPlane(20); }},
        {"screen", [&] { Screen::SetSize(800, 600); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The result is dropped: the call makes the camera work out its projection before the
        // change, so a stale one would show in the comparison below.
        camera.WorldToScreenPoint(world);
        step.change();
        const engine::Vec4 clip =
            camera.ProjectionMatrix() * camera.ViewMatrix() * engine::Vec4(world, 1);
        // Dividing by w gives -1 to 1 across the picture, which is shifted and halved to 0 to 1
        // and then scaled to pixels. On a 540 wide screen, 0 becomes 270.
        const Vec2 expected =
            (Vec2(clip) / clip.w + 1.0f) * 0.5f * Vec2(camera.PixelWidth(), camera.PixelHeight());
        const Vec3 seen = camera.WorldToScreenPoint(world);
        EXPECT_FLOAT_EQ(seen.x, expected.x);
        EXPECT_FLOAT_EQ(seen.y, expected.y);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(Cameras, TargetTextureSetsTheScreenSpace) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetTargetTexture(std::make_shared<engine::RenderTexture>(512, 256));
    EXPECT_EQ(camera.PixelWidth(), 512);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    Vec3 centre = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 256, 1e-2f);
    EXPECT_NEAR(centre.y, 128, 1e-2f);
}

TEST_F(Cameras, MainIsTheEnabledTaggedCamera) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabled again first, so the inactive object alone explains the null that follows.
    main.SetEnabled(true);
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, TargetSizeFieldsGiveACreatedTexture) {
    GameObject& go = GameObject::Create("Baker");
    // The object stays inactive until the sizes are written, so the camera finds them in place
    // when it becomes active.
    go.SetActive(false);
    Camera& camera = go.AddComponent<Camera>();
    // Visiting hands out references to the fields, so assigning to `v` changes the camera itself.
    // The empty overrides leave fields of other types as they were.
    struct Sizes : engine::FieldVisitor {
        void Visit(const char* name, int& v) override {
            if (std::string(name) == "_targetWidth")
                v = 64;
            if (std::string(name) == "_targetHeight")
                v = 32;
        }
        void Visit(const char*, bool&) override {}
        void Visit(const char*, float&) override {}
        void Visit(const char*, std::string&) override {}
        void Visit(const char*, Vec2&) override {}
        void Visit(const char*, Vec3&) override {}
        void Visit(const char*, engine::Quat&) override {}
        void Visit(const char*, engine::Color&) override {}
        void VisitRef(const char*, engine::RefBase&, const engine::RefKind&) override {}
        void VisitList(const char*, engine::ListAccess&) override {}
        void VisitStruct(const char*, engine::StructAccess&) override {}
    } sizes;
    camera.Fields(sizes);
    go.SetActive(true);
    ASSERT_NE(camera.TargetTexture(), nullptr);
    EXPECT_TRUE(camera.TargetTexture()->IsCreated());
    EXPECT_EQ(camera.PixelWidth(), 64);
    EXPECT_EQ(camera.PixelHeight(), 32);
}

}  // namespace
