/*
 * Checks who owns a material, how property blocks lie over it, and that the values used for
 * drawing follow both. Renderers with equal settings start on one shared material; asking for a
 * renderer's own material splits off a copy, while a property block overrides single values
 * without a split. The later tests cover world bounds under a rotation and the handling of an
 * unknown shape name.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::GameObject;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;

namespace {

class Materials : public TestWorld {
protected:
    // Nothing is configured here, so renderers made by this helper have equal settings and start
    // on the same material.
    MeshRenderer& Renderer(const char* name) {
        return GameObject::Create(name).AddComponent<MeshRenderer>();
    }
};

const Color kRed{1, 0, 0, 1};
// Alpha is 0.4 like the other channels, so the shaded colour can be compared with Vec4(0.4f).
const Color kGrey{0.4f, 0.4f, 0.4f, 0.4f};

TEST_F(Materials, RenderersOfEqualSettingsShareOneMaterialUntilOneAsksForItsOwn) {
    MeshRenderer& a = Renderer("a");
    MeshRenderer& b = Renderer("b");
    ASSERT_EQ(&a.SharedMaterial(), &b.SharedMaterial());

    // This first call makes the copy. From then on SharedMaterial of `a` returns that copy too,
    // which is why the addresses differ below.
    a.GetMaterial().SetColor(kRed);
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_NE(&a.SharedMaterial(), &b.SharedMaterial());
    EXPECT_EQ(a.SharedMaterial().GetColor(), kRed);
    EXPECT_EQ(b.SharedMaterial().GetColor(), (Color{1, 1, 1, 1}));
    // Asking again returns the same copy, not a new one.
    EXPECT_EQ(&a.GetMaterial(), &a.SharedMaterial());

    // Writing the shared material reaches every renderer that shares it.
    MeshRenderer& c = Renderer("c");
    b.SharedMaterial().SetColor(kGrey);
    EXPECT_EQ(c.SharedMaterial().GetColor(), kGrey);
    EXPECT_EQ(a.SharedMaterial().GetColor(), kRed);
}

TEST_F(Materials, ACopyOfAnObjectSharesItsMaterial) {
    MeshRenderer& original = Renderer("crate");
    GameObject& copy = engine::Instantiate(original.GetGameObject());
    EXPECT_EQ(&copy.GetComponent<MeshRenderer>()->SharedMaterial(), &original.SharedMaterial());
}

TEST_F(Materials, TextureOffsetLivesInTheScaleOffsetVector) {
    auto& material = Renderer("gun").GetMaterial();
    EXPECT_EQ(material.MainTextureOffset(), engine::Vec2(0, 0));
    material.SetMainTextureOffset({0.35f, 0});
    // The vector holds the scale in x and y and the offset in z and w. Setting one pair must keep
    // the other, so 0.35 is still there after the scale becomes (2, 3).
    EXPECT_EQ(material.GetVector("_MainTex_ST"), engine::Vec4(1, 1, 0.35f, 0));
    material.SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(material.GetVector("_MainTex_ST"), engine::Vec4(2, 3, 0.35f, 0));
}

TEST_F(Materials, SettingsGiveTheTextureScaleAndAnOffsetKeepsIt) {
    engine::MaterialSettings settings;
    // A scale of zero is a real value here and must not be replaced by the default of 1.
    settings._MainTexScale = {0, 1};
    engine::Material material(settings);
    EXPECT_EQ(material.GetTextureScale("_MainTex"), engine::Vec2(0, 1));
    material.SetMainTextureOffset({0.6f, 0});
    EXPECT_EQ(material.GetVector("_MainTex_ST"), engine::Vec4(0, 1, 0.6f, 0));
}

TEST_F(Materials, PropertyBlockIsCopiedAndLeavesTheMaterialAlone) {
    MeshRenderer& piece = Renderer("piece");
    MaterialPropertyBlock block;
    block.SetColor("_Color", kGrey);
    block.SetColor("_OutlineColor", {0.2f, 0.2f, 0.2f, 0.2f});
    block.SetFloat("_OutlineWidth", 3);
    piece.SetPropertyBlock(block);
    block.SetColor("_Color", kRed);  // after the set: not seen by the renderer

    MaterialPropertyBlock read;
    piece.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), kGrey);
    EXPECT_EQ(read.GetColor("_OutlineColor"), (Color{0.2f, 0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(read.GetFloat("_OutlineWidth"), 3);
    // A name that was never set is reported as absent, so a reader can tell it from a value that
    // was set.
    EXPECT_FALSE(read.Has("_Emission"));
    EXPECT_FALSE(piece.HasOwnMaterial());
    EXPECT_EQ(piece.SharedMaterial().GetColor(), (Color{1, 1, 1, 1}));

    // Setting an empty block is how an override is removed.
    piece.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(piece.HasPropertyBlock());
}

// The drawn values are kept between frames; each kind of change must reach them.
TEST_F(Materials, ShadedValuesFollowEveryChangeOfMaterialAndBlock) {
    MeshRenderer& piece = Renderer("piece");
    // Reading the values before the changes fills what is kept between frames, so the later checks
    // would catch a stale result.
    EXPECT_EQ(piece.Shaded().color, engine::Vec4(1));
    EXPECT_EQ(piece.Shaded().outlineWidth, 2);
    piece.SharedMaterial().SetColor(kRed);
    EXPECT_EQ(piece.Shaded().color, engine::Vec4(1, 0, 0, 1));

    MaterialPropertyBlock block;
    // The block holds the outline width alone, so the colour must still come from the material.
    block.SetFloat("_OutlineWidth", 5);
    piece.SetPropertyBlock(block);
    EXPECT_EQ(piece.Shaded().outlineWidth, 5);
    EXPECT_EQ(piece.Shaded().color, engine::Vec4(1, 0, 0, 1)) << "the material shows through";
    // The material changes while a block is set, and the new scale must still come through.
    piece.SharedMaterial().SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(piece.Shaded().mainTexSt, engine::Vec4(2, 3, 0, 0));
    block.SetColor("_Color", kGrey);
    // The renderer holds a copy of the block, so the changed block has to be set again to take
    // effect.
    piece.SetPropertyBlock(block);
    EXPECT_EQ(piece.Shaded().color, engine::Vec4(0.4f));

    // With the block gone, the red of the material and the default width of 2 come back.
    piece.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_EQ(piece.Shaded().color, engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(piece.Shaded().outlineWidth, 2);
    // The renderer moves to a material of its own here, so the kept values must follow the switch
    // as well as the new colour.
    piece.GetMaterial().SetColor(kGrey);
    EXPECT_EQ(piece.Shaded().color, engine::Vec4(0.4f));
}

TEST_F(Materials, WorldBoundsFollowTheTransform) {
    MeshRenderer& r = Renderer("box");
    r.SetShape("box", {2, 1, 1});
    auto& t = r.GetTransform();
    t.SetPosition({5, 0, 0});
    t.SetEulerAngles({0, 90, 0});  // the long side now lies along Z
    // The bounds stay aligned to the world axes, so the quarter turn swaps the sizes: 2 along X
    // becomes 1, and 1 along Z becomes 2.
    engine::Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.center.x, 5, 1e-4f);
    EXPECT_NEAR(b.Size().x, 1, 1e-4f);
    EXPECT_NEAR(b.Size().z, 2, 1e-4f);
}

TEST_F(Materials, UnknownShapeIsLoggedAndDrawsNothing) {
    MeshRenderer& r = Renderer("odd");
    r.SetShape("bxo", {1, 1, 1});
    // An unknown name leaves the renderer without a mesh, so code that uses GetMesh must expect
    // null.
    EXPECT_EQ(r.GetMesh(), nullptr);
    EXPECT_TRUE(LogHas("unknown mesh shape \"bxo\""));
}

}  // namespace
