/*
 * Checks the on-disk store of built navigation layers: what is written reads back identically, and
 * a file that is damaged or belongs to another level is refused. The tests build real layers from
 * a small level, pass them through Write and Read, and compare or corrupt the file that FileFor
 * names. A last test sets the folder for whole scenes and compares the paths found by two loads of
 * the same scene.
 */
#include "engine/nav/detail/NavLayerCache.h"

#include <DetourTileCacheBuilder.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"
#include "tests/engine/nav/NavTestWorld.h"

namespace fs = std::filesystem;
using engine::NavMeshBuildConfig;
using engine::NavMeshGeometry;
using engine::Vec3;
using engine::nav::NavLayerCache;
using engine::nav::NavLayers;

namespace {

// Copies in both directions, so a layer's stored bytes are its plain content and can be compared
// directly.
struct Plain final : dtTileCacheCompressor {
    int maxCompressedSize(const int size) override { return size; }
    dtStatus compress(const unsigned char* in, const int size, unsigned char* out, const int,
                      int* outSize) override {
        std::memcpy(out, in, static_cast<size_t>(size));
        *outSize = size;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* in, const int size, unsigned char* out, const int,
                        int* outSize) override {
        std::memcpy(out, in, static_cast<size_t>(size));
        *outSize = size;
        return DT_SUCCESS;
    }
};

// Ground of two tiles with a raised block on it.
NavMeshGeometry Level(float blockX = 3) {
    // Moving the block is enough to make a different level, which the tests use to get a second
    // geometry with the same settings.
    NavMeshGeometry geometry;
    geometry.AddBox(engine::Mat4(1), {0, -0.5f, 0}, {20, 1, 10});
    geometry.AddBox(engine::Mat4(1), {blockX, 0.5f, 0}, {2, 1, 2});
    return geometry;
}

NavLayers Build(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config) {
    Plain plain;
    NavLayers layers;
    std::string error;
    EXPECT_TRUE(engine::nav::BuildNavLayers(geometry, config, plain, layers, error)) << error;
    return layers;
}

void ExpectSame(const NavLayers& a, const NavLayers& b) {
    EXPECT_EQ(0, std::memcmp(a.origin, b.origin, sizeof a.origin));
    EXPECT_EQ(a.tileWorldSize, b.tileWorldSize);
    EXPECT_EQ(a.tilesX, b.tilesX);
    EXPECT_EQ(a.tilesZ, b.tilesZ);
    // The counts and sizes are asserted before the contents, so the loop never indexes past b and
    // memcmp never reads beyond the shorter layer. A failed ASSERT leaves only this helper, not
    // the calling test.
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (size_t i = 0; i < a.layers.size(); ++i) {
        ASSERT_EQ(a.layers[i].second, b.layers[i].second) << "layer " << i;
        EXPECT_EQ(0, std::memcmp(a.layers[i].first.get(), b.layers[i].first.get(),
                                 static_cast<size_t>(a.layers[i].second)))
            << "layer " << i;
    }
}

std::string ReadAll(const fs::path& file) {
    // A missing file reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next read opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class NavLayerCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> count = 0;
        // The process id and the counter keep tests apart, both within one run and between runs in
        // parallel. The folder is only named and cleared here, not created, so Write has to create
        // it.
        folder = fs::path(::testing::TempDir()) /
                 ("navlayers-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    NavMeshBuildConfig config;
};

TEST_F(NavLayerCacheTest, KeptLayersReadBackByteForByte) {
    const NavMeshGeometry geometry = Level();
    const NavLayers built = Build(geometry, config);
    // More than one layer is needed for the order of the layers to matter in the comparison.
    ASSERT_GT(built.layers.size(), 1u);
    const NavLayerCache cache(folder);
    NavLayers read;
    EXPECT_FALSE(cache.Read(geometry, config, read)) << "nothing kept yet";
    cache.Write(geometry, config, built);
    ASSERT_TRUE(cache.Read(geometry, config, read));
    ExpectSame(read, built);
}

TEST_F(NavLayerCacheTest, WithoutAFolderNothingIsKept) {
    const NavMeshGeometry geometry = Level();
    // With no folder, Write must do nothing and Read must report a miss, neither of them failing
    // the caller.
    const NavLayerCache cache({});
    cache.Write(geometry, config, Build(geometry, config));
    NavLayers read;
    EXPECT_FALSE(cache.Read(geometry, config, read));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(NavLayerCacheTest, DamagedOrForeignFilesAreIgnoredAndWrittenAgain) {
    const NavMeshGeometry geometry = Level();
    const NavLayers built = Build(geometry, config);
    const NavLayerCache cache(folder);
    const fs::path file = cache.FileFor(geometry, config);
    // A file kept for another level, under this level's name.
    const NavMeshGeometry other = Level(-4);
    // This file is whole and valid in itself. Only a check against the geometry asked for can tell
    // that it does not belong.
    cache.Write(other, config, Build(other, config));
    const std::string foreign = ReadAll(cache.FileFor(other, config));
    struct Damage {
        const char* name;
        // A std::function because the last entry captures foreign, which a plain function pointer
        // could not hold.
        std::function<void(std::string&)> apply;
    };
    // The first two change the length. The flipped byte keeps it, so only a check of the content
    // can notice that one.
    const Damage damages[] = {
        {"cut short", [](std::string& b) { b.pop_back(); }},
        {"a byte more", [](std::string& b) { b.push_back('x'); }},
        {"a layer byte flipped", [](std::string& b) { b[b.size() / 2] ^= 1; }},
        {"another magic", [](std::string& b) { b[0] = 'X'; }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"another level's", [&](std::string& b) { b = foreign; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Starts every case from an intact file, so each kind of damage is tested alone.
        cache.Write(geometry, config, built);
        std::string bytes = ReadAll(file);
        damage.apply(bytes);
        WriteAll(file, bytes);
        NavLayers read;
        EXPECT_FALSE(cache.Read(geometry, config, read));
        // Write has to replace the bad file even though one already exists under that name;
        // otherwise the level would miss on every later load.
        cache.Write(geometry, config, built);
        ASSERT_TRUE(cache.Read(geometry, config, read));
        ExpectSame(read, built);
    }
}

TEST_F(NavLayerCacheTest, OtherGeometryOrSettingsGetTheirOwnFile) {
    const NavLayerCache cache(folder);
    const fs::path file = cache.FileFor(Level(), config);
    EXPECT_NE(cache.FileFor(Level(3.5f), config), file);
    // Each copy differs from config in a single setting, so each setting must count towards the
    // name by itself.
    NavMeshBuildConfig finer = config;
    finer.cellSize = 0.1f;
    EXPECT_NE(cache.FileFor(Level(), finer), file);
    NavMeshBuildConfig taller = config;
    taller.tileSize = 32;
    EXPECT_NE(cache.FileFor(Level(), taller), file);
}

// A scene built twice, the second time from the kept layers, walks the same.
class NavLayerCacheScene : public NavTestWorld {
protected:
    void TearDown() override {
        // The folder is set for the whole process and would carry over into later tests, so it is
        // unset before the directory goes away.
        NavLayerCache::SetFolder({});
        fs::remove_all(folder);
        NavTestWorld::TearDown();
    }
    fs::path folder =
        fs::path(::testing::TempDir()) / ("navlayers-scene-" + std::to_string(getpid()));
};

TEST_F(NavLayerCacheScene, ASceneBuiltFromKeptLayersFindsTheSamePaths) {
    // A process id can come round again, and leftovers under the same name could feed the first
    // load, which is meant to build afresh.
    fs::remove_all(folder);
    NavLayerCache::SetFolder(folder);
    // Both loads use the same builder, so they ask for the same geometry and settings and hence
    // the same kept file.
    auto build = [](engine::Scene& scene) {
        AddGround(scene, 30);
        AddBox(scene, {0, 1, 0}, {10, 2, 1});
    };
    const Vec3 from{0, 0, -5}, to{0, 0, 5};
    engine::NavMeshPath fresh, kept;
    LoadScene(build);
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, fresh));
    // Shows that the first load wrote something; without it the second load could match merely by
    // building again.
    EXPECT_FALSE(fs::is_empty(folder));
    LoadScene(build);
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, kept));
    // A straight path has just its two ends, so more corners mean the wall really shaped the
    // route.
    EXPECT_GT(fresh.corners.size(), 2u) << "the path goes round the wall";
    // Exact equality is fair here, because identical layer bytes should lead to an identical mesh
    // and path.
    EXPECT_EQ(kept.corners, fresh.corners);
}

}  // namespace
