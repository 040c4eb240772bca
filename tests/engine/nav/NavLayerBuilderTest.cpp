/*
 * Checks that BuildNavLayers cuts a ground into tile layers in a fixed order and with the same
 * bytes each time. A compressor that only copies lets the test read the Detour header at the start
 * of each layer. The headers show order and coverage, and whole-buffer comparisons over repeated
 * builds show that the output does not vary.
 */
#include "engine/nav/detail/NavLayerBuilder.h"

#include <gtest/gtest.h>

#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <tuple>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

using engine::Vec3;

namespace {

// Stores layers as they are, so the test reads each layer's header straight from its data.
struct CopyCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int, int* compressedSize) override {
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char*, const int, unsigned char*, const int, int*) override {
        // The test reads the stored bytes directly, so unpacking is not supported.
        return DT_FAILURE;
    }
};

// A ground of many tiles with blocks of different heights on it, so no two tiles are alike.
engine::NavMeshGeometry BlockyGround() {
    engine::NavMeshGeometry geometry;
    const engine::Mat4 identity(1);
    geometry.AddBox(identity, {0, -0.5f, 0}, {80, 1, 60});
    // Each block starts 0.2 below the ground's surface, and the tops climb from 0.2 to 4.6 while z
    // cycles through five rows.
    for (int i = 0; i < 12; ++i) {
        const float x = -35.0f + 6.5f * i;
        geometry.AddBox(identity, {x, 0.2f * i, 3.0f * (i % 5) - 6}, {2, 0.4f * (i + 1), 3});
    }
    return geometry;
}

std::vector<std::vector<unsigned char>> Build(const engine::NavMeshGeometry& geometry,
                                              engine::nav::NavLayers& layers) {
    CopyCompressor compressor;
    std::string error;
    EXPECT_TRUE(engine::nav::BuildNavLayers(geometry, engine::NavMeshBuildConfig{}, compressor,
                                            layers, error))
        << error;
    std::vector<std::vector<unsigned char>> data;
    // Copies the bytes out, so builds can be compared by value and the result does not depend on
    // the layers staying alive.
    for (const auto& [bytes, size] : layers.layers)
        data.emplace_back(bytes.get(), bytes.get() + size);
    return data;
}

}  // namespace

TEST(NavLayerBuilderTest, LayersComeInTileOrderAndTheSameOnEveryBuild) {
    const engine::NavMeshGeometry geometry = BlockyGround();
    engine::nav::NavLayers first;
    const auto data = Build(geometry, first);
    ASSERT_GT(first.tilesX * first.tilesZ, 8) << "the ground spans many tiles";

    // Every tile under the ground has a layer, row by row, layers of a tile in turn.
    std::vector<std::tuple<int, int, int>> seen;
    for (const auto& bytes : data) {
        ASSERT_GE(bytes.size(), sizeof(dtTileCacheLayerHeader));
        dtTileCacheLayerHeader header;
        // Copied rather than cast, since a byte buffer promises no alignment for the header.
        std::memcpy(&header, bytes.data(), sizeof header);
        seen.emplace_back(header.ty, header.tx, header.tlayer);
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // After the sorted check any duplicates would be neighbours, so this proves each tile and
    // layer pair unique.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    // Counts the bottom layer of each tile. With duplicates ruled out, a total of tilesX * tilesZ
    // leaves no tile without ground.
    int groundTiles = 0;
    for (const auto& [ty, tx, layer] : seen)
        groundTiles += layer == 0;
    EXPECT_EQ(groundTiles, first.tilesX * first.tilesZ);

    for (int run = 0; run < 4; ++run) {
        engine::nav::NavLayers again;
        EXPECT_EQ(Build(geometry, again), data) << "build " << run;
    }
}
