#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/engine/nav/NavTestWorld.h"

namespace fs = std::filesystem;
using engine::NavMesh;
using engine::Vec3;

namespace {

class NavLayerFiles : public NavTestWorld {
protected:
    fs::path folder =
        fs::temp_directory_path() /
        ("rotorguard-nav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());

    NavLayerFiles() { NavMesh::SetCacheFolder(folder); }
    ~NavLayerFiles() override {
        NavMesh::SetCacheFolder({});
        fs::remove_all(folder);
    }

    static void WallAcross(engine::Scene& scene) {
        AddGround(scene, 30);
        AddBox(scene, {0, 1, 0}, {1, 2, 12});
    }
    static void OpenGround(engine::Scene& scene) { AddGround(scene, 30); }

    // Corners of the way across the ground, through the wall's place.
    static size_t CornersAcross() {
        engine::NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
        return path.corners.size();
    }

    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder / "nav"))
            files.push_back(entry.path());
        return files;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Builds both scenes, then copies the open ground's file over the wall scene's: a build of
    // the wall scene that reads its file walks straight through.
    fs::path WallFileHoldingOpenGround() {
        LoadScene(WallAcross);
        const fs::path wall = Files().at(0);
        wallBytes = Read(wall);
        LoadScene(OpenGround);
        std::vector<fs::path> files = Files();
        EXPECT_EQ(files.size(), 2u);
        const fs::path open = files[0] == wall ? files[1] : files[0];
        fs::copy_file(open, wall, fs::copy_options::overwrite_existing);
        return wall;
    }

    std::string wallBytes;  // the wall scene's file as its build wrote it
};

TEST_F(NavLayerFiles, ABuildUsesTheLayersKeptUnderItsKey) {
    LoadScene(WallAcross);
    EXPECT_GT(CornersAcross(), 2u) << "around the wall";
    ASSERT_EQ(Files().size(), 1u);
    LoadScene(WallAcross);
    EXPECT_GT(CornersAcross(), 2u) << "the kept layers of the same scene";
    EXPECT_EQ(Files().size(), 1u);

    WallFileHoldingOpenGround();
    LoadScene(WallAcross);
    EXPECT_EQ(CornersAcross(), 2u) << "straight: the file was read, not built again";
}

TEST_F(NavLayerFiles, DamagedFilesAreBuiltAgainAndReplaced) {
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    const Damage damages[] = {
        {"a byte changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
        {"a byte more", [](std::string& b) { b.push_back('\0'); }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    for (const Damage& damage : damages) {
        const fs::path wall = WallFileHoldingOpenGround();
        std::string bytes = Read(wall);
        damage.apply(bytes);
        std::ofstream(wall, std::ios::binary | std::ios::trunc) << bytes;

        LoadScene(WallAcross);
        EXPECT_GT(CornersAcross(), 2u) << damage.name;
        EXPECT_EQ(Read(wall), wallBytes) << damage.name << ": replaced by the new build";
        fs::remove_all(folder);
    }
}

TEST_F(NavLayerFiles, NoFolderKeepsNothing) {
    NavMesh::SetCacheFolder({});
    LoadScene(WallAcross);
    EXPECT_GT(CornersAcross(), 2u);
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
