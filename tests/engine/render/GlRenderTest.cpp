/*
 * Draws small scenes with a real OpenGL context and judges them by the pixels read back and by the
 * counts of the last frame. A test places a camera and shapes, calls StepFrames to draw, and only
 * then reads the target texture or takes a screenshot. PixelAt projects a world point to find the
 * pixel to look at, so the tests need no fixed pixel positions for their shapes. Colours are
 * mostly judged by which channel leads, because shading changes their exact values. The window is
 * shared by the suite, while the cameras and shapes are made anew in each test.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/GlTestWindow.h"

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::MeshRenderer;
using engine::Vec3;

namespace {

constexpr int kSize = 128;
// Both colours have one channel well ahead of the other two, as Mostly requires. Unshaded, red is
// about 229 against 38 and 38, and blue is about 229 against 64 and 38.
const Color kRed{0.9f, 0.15f, 0.15f, 1};
const Color kBlue{0.15f, 0.25f, 0.9f, 1};

class GlRender : public GlTestWindow {
protected:
    // With `toTexture` false the camera draws to the window and its pixel space is the Screen's.
    // Otherwise the texture is created here, since one that is not yet created reads back empty.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler, bool toTexture = true) {
        GameObject& go = GameObject::Create("Camera");
        go.SetTag(Camera::kMainCameraTag);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        Camera& camera = go.AddComponent<Camera>();
        if (toTexture) {
            camera.SetTargetTexture(std::make_shared<engine::RenderTexture>(kSize, kSize));
            camera.TargetTexture()->Create();
        }
        return camera;
    }
    MeshRenderer& Shape(const char* shape, const Vec3& position, const Color& color,
                        const Vec3& size = Vec3(1.5f)) {
        auto& r = GameObject::Create(shape).AddComponent<MeshRenderer>();
        r.SetShape(shape, size);
        r.GetTransform().SetPosition(position);
        r.GetMaterial().SetColor(color);
        return r;
    }
    // The pixel under a world point, through the image's top-down rows.
    static const uint8_t* PixelAt(const Image& image, const Camera& camera, const Vec3& world) {
        // The image must have the camera's pixel size, or the projected position means nothing in
        // it. Screen y counts up from the bottom and image rows count down from the top: with 128
        // rows, y 0 is row 127. The result points into the image's own bytes, so a temporary image
        // may be passed only when the pixel is used within the same expression.
        Vec3 p = camera.WorldToScreenPoint(world);
        int x = static_cast<int>(p.x), yFromBottom = static_cast<int>(p.y);
        return image.Pixel(x, image.height - 1 - yFromBottom);
    }
    static bool Mostly(const uint8_t* px, int channel) {
        // The channel must exceed 50 and one and a half times each of the others. A grey never
        // passes, as 200 is not above 300, and the floor of 50 keeps nearly black pixels out,
        // where a difference of a few steps would decide.
        int c = px[channel], o1 = px[(channel + 1) % 3], o2 = px[(channel + 2) % 3];
        return c > 50 && c > o1 * 3 / 2 && c > o2 * 3 / 2;
    }
    static int Brightness(const uint8_t* px) { return px[0] + px[1] + px[2]; }
    // Alpha is left out, so two pixels that differ only in alpha count as the same colour.
    static uint32_t Packed(const uint8_t* px) { return px[0] << 16 | px[1] << 8 | px[2]; }
    static std::set<uint32_t> Colours(const Image& image) {
        std::set<uint32_t> colours;
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            colours.insert(Packed(&image.rgba[i]));
        return colours;
    }
};

TEST_F(GlRender, BoxesAppearWhereTheyProject) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    Shape("box", {2, 2, 0}, kRed);
    Shape("box", {-2, -2, 0}, kBlue);
    StepFrames(1);
    Image image = camera.TargetTexture()->ReadPixels();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);

    // Red is up and to the right, so in the top rows of the picture.
    const uint8_t* red = PixelAt(image, camera, {2, 2, 0});
    EXPECT_TRUE(Mostly(red, 0)) << int(red[0]) << "," << int(red[1]) << "," << int(red[2]);
    // Rows are stored top first, so an offset in the first half of the bytes means the upper half
    // of the picture.
    EXPECT_LT(red - image.rgba.data(), static_cast<std::ptrdiff_t>(image.rgba.size() / 2));
    EXPECT_TRUE(Mostly(PixelAt(image, camera, {-2, -2, 0}), 2));
    // The corners show the sky.
    const uint8_t* corner = image.Pixel(0, 0);
    Color sky = camera.BackgroundColor();
    EXPECT_NEAR(corner[0], sky.r * 255, 2);
    EXPECT_NEAR(corner[2], sky.b * 255, 2);
    EXPECT_GT(Colours(image).size(), 4u);  // sky, shaded faces, outlines
}

TEST_F(GlRender, RenderersSharingAMeshDrawInOneCallWithTheirOwnColours) {
    Camera& camera = MakeCamera({0, 0, -12}, {0, 0, 0});
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 10; ++i) {
        auto& r = GameObject::Create("crate").AddComponent<MeshRenderer>();
        r.SetShape("box", Vec3(0.8f));
        r.GetTransform().SetPosition({-4.5f + i, 0, 0});
        boxes.push_back(&r);
    }
    // Only one box gets the block. Its neighbour is checked as well, so a colour that spread to
    // the rest of the shared draw would be noticed.
    engine::MaterialPropertyBlock green;
    green.SetColor("_Color", {0.1f, 0.9f, 0.1f, 1});
    boxes[3]->SetPropertyBlock(green);
    Shape("sphere", {0, 3, 0}, kBlue);
    StepFrames(1);

    engine::RenderStats stats = engine::RenderSystem::LastFrameStats();
    // Each renderer counts as one instance although its outline is drawn too, and the triangle
    // total leaves outlines out: 10 boxes of 12 triangles plus the sphere's own.
    EXPECT_EQ(stats.instances, 11);
    EXPECT_EQ(stats.drawCalls, 4);  // boxes, their outlines, the sphere, its outline
    EXPECT_EQ(stats.triangles,
              10 * 12 + engine::MeshShapes::Named("sphere", Vec3(1.5f))->TriangleCount());
    Image image = camera.TargetTexture()->ReadPixels();
    EXPECT_TRUE(Mostly(PixelAt(image, camera, boxes[3]->GetTransform().Position()), 1));
    EXPECT_FALSE(Mostly(PixelAt(image, camera, boxes[4]->GetTransform().Position()), 1));
}

TEST_F(GlRender, OnlyOutlinedRenderersOfABatchDrawAnOutline) {
    constexpr int kBoxes = 6;
    constexpr float kWidth = 4;  // pixels, wide enough to find past a box's edge
    Camera& camera = MakeCamera({0, 0, -14}, {0, 0, 0});
    engine::MaterialPropertyBlock bare, wide;
    bare.SetFloat("_OutlineWidth", 0);
    wide.SetFloat("_OutlineWidth", kWidth);
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        MeshRenderer& r = Shape("box", {-5.0f + i * 2, 0, 0}, kRed, Vec3(0.8f));
        // Even boxes get the wide outline and odd ones none, so 3 of the 6 are outlined and each
        // has neighbours of the other kind.
        r.SetPropertyBlock(i % 2 == 1 ? bare : wide);
        boxes.push_back(&r);
    }
    StepFrames(1);

    engine::RenderStats stats = engine::RenderSystem::LastFrameStats();
    EXPECT_EQ(stats.instances, kBoxes);
    EXPECT_EQ(stats.outlines, kBoxes / 2);
    EXPECT_EQ(stats.drawCalls, 2);  // the boxes, the outlined ones' outlines
    Image image = camera.TargetTexture()->ReadPixels();
    const uint8_t* sky = image.Pixel(0, 0);
    for (int i = 0; i < kBoxes; ++i) {
        // Half the outline's width past the box's right edge (front or back, whichever shows
        // further out): outline, or sky when it has none.
        const Vec3 at = boxes[i]->GetTransform().Position();
        // Perspective decides which right edge shows further out. For the box at x = -5 it is the
        // back one, as -4.6 / 14.4 is greater than -4.6 / 13.6; for the box at x = 5 it is the
        // front one.
        Vec3 front = camera.WorldToScreenPoint(at + Vec3(0.4f, 0, -0.4f));
        Vec3 back = camera.WorldToScreenPoint(at + Vec3(0.4f, 0, 0.4f));
        const int x = static_cast<int>(std::max(front.x, back.x) + kWidth / 2);
        const uint8_t* past = image.Pixel(x, image.height - 1 - static_cast<int>(front.y));
        EXPECT_EQ(Packed(past) == Packed(sky), i % 2 == 1)
            << "box " << i << ": " << std::hex << Packed(past);
    }
}

TEST_F(GlRender, BackFacesAreNotDrawn) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 30, 0});
    MeshRenderer& room = Shape("box", {0, 0, 0}, kRed, Vec3(4));
    // Without an outline, the box's own faces are all that could show.
    room.GetMaterial().SetFloat("_OutlineWidth", 0);
    StepFrames(1);
    // From inside, every face of the box is a back face: only the sky shows.
    Image inside = camera.TargetTexture()->ReadPixels();
    EXPECT_EQ(Colours(inside), std::set<uint32_t>{Packed(inside.Pixel(0, 0))});
    EXPECT_FALSE(Mostly(inside.Pixel(0, 0), 0));

    // Seen from outside, the same box must appear. This proves that the plain sky above came from
    // the facing of its sides and not from a box that is never drawn.
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.GetTransform().SetEulerAngles({0, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(Mostly(PixelAt(camera.TargetTexture()->ReadPixels(), camera, {0, 0, 0}), 0));
}

TEST_F(GlRender, MainTextureOffsetShiftsTheTexture) {
    Camera& camera = MakeCamera({0, 5, 0}, {90, 0, 0});  // looking straight down
    MeshRenderer& strip = Shape("plane", {0, 0, 0}, {1, 1, 1, 1}, {4, 1, 4});
    strip.GetMaterial().SetMainTexture("stripes");
    StepFrames(1);
    // The strip is near grey, so no channel leads and the sum of all three is compared. Both
    // readings are taken at the same world point, so only the texture has moved between them.
    int before = Brightness(PixelAt(camera.TargetTexture()->ReadPixels(), camera, {0, 0, 0}));
    strip.GetMaterial().SetMainTextureOffset({1.0f / 16, 0});  // half a band: light to dark
    StepFrames(1);
    int after = Brightness(PixelAt(camera.TargetTexture()->ReadPixels(), camera, {0, 0, 0}));
    EXPECT_LT(after, before * 3 / 4) << before << " -> " << after;
}

TEST_F(GlRender, ParticlesAndTrailsAreDrawn) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto& ps = GameObject::Create("Sparks").AddComponent<engine::ParticleSystem>();
    auto& s = ps.Settings();
    // With no steady rate, no speed and a long lifetime, the one particle emitted below is the
    // only one and stays where it was put while the trail's frames run.
    s.rateOverTime = 0;
    s.simulationSpace = engine::ParticleSpace::World;
    s.startSpeed = {0, 0};
    s.startSize = {2, 2};
    s.startLifetime = {10, 10};
    ps.Emit({.position = Vec3(0, -2, 0)}, 1);

    auto& trail = GameObject::Create("Tracer").AddComponent<engine::TrailRenderer>();
    trail.SetWidth(1);
    trail.SetTime(5);
    trail.SetTrailColor(kRed);
    for (int i = 0; i <= 6; ++i) {
        // One frame is stepped per position, so the trail can record each place on the way. The
        // pixel checked later, at x = 0.5, lies between the stops at 0 and 1 and shows that the
        // trail joins them.
        trail.GetTransform().SetPosition({-3.0f + i, 2, 0});
        StepFrames(1);
    }
    Image image = camera.TargetTexture()->ReadPixels();
    const uint8_t* spark = PixelAt(image, camera, {0, -2, 0});
    EXPECT_GT(spark[0], 240);
    EXPECT_GT(spark[1], 240);
    EXPECT_TRUE(Mostly(PixelAt(image, camera, {0.5f, 2, 0}), 0));
    EXPECT_EQ(engine::RenderSystem::LastFrameStats().particles, 1);
}

TEST_F(GlRender, ScreenshotReadsTheWindowTopRowFirst) {
    // No target texture here, so the camera projects into the window's own size and PixelAt fits
    // the screenshot.
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    Shape("box", {0, 2.5f, 0}, kRed);
    StepFrames(1);
    Image shot = engine::RenderSystem::Screenshot();
    ASSERT_EQ(shot.width, engine::Screen::Width());
    ASSERT_EQ(shot.height, engine::Screen::Height());
    EXPECT_TRUE(Mostly(PixelAt(shot, camera, {0, 2.5f, 0}), 0));
    // The mirrored point must not be red: with the rows upside down, the box would be found here
    // instead.
    EXPECT_FALSE(Mostly(PixelAt(shot, camera, {0, -2.5f, 0}), 0));
}

TEST_F(GlRender, RenderTextureSavedAsPngReadsBackTheSame) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    Shape("cone", {1, 1, 0}, kBlue);
    StepFrames(1);
    Image image = camera.TargetTexture()->ReadPixels();
    // The process id keeps test runs going on at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() /
                ("rotorguard-gl-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(engine::Png::Write(path, image), "");
    int w = 0, h = 0, channels = 0;
    stbi_uc* read = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    const uint8_t* expected = PixelAt(image, camera, {1, 1, 0});
    // Both buffers hold four bytes a pixel with the top row first, so one offset finds the same
    // pixel in each.
    size_t offset = static_cast<size_t>(expected - image.rgba.data());
    EXPECT_EQ(std::vector<uint8_t>(read + offset, read + offset + 4),
              std::vector<uint8_t>(expected, expected + 4));
    // Confirms that the pixel compared belongs to the cone and is not just sky.
    EXPECT_TRUE(Mostly(expected, 2));
    stbi_image_free(read);
}

}  // namespace
