/*
 * Loads scenes from JSON files through ContentSceneSource, from the build file that lists them to
 * the components they create. FromBuildFile gives a source or null with an error; the source is
 * then handed to the runtime, which builds scenes by their index in the list. The later tests
 * write their own build files into a scratch folder and check the exact wording of failures.
 */
#include "engine/content/ContentSceneSource.h"

#include <gtest/gtest.h>

#include "tests/engine/content/ContentTestSupport.h"

using content_test::ContentProbe;
using engine::ContentSceneSource;

namespace {

class ContentSceneSourceTest : public content_test::ContentTest {
protected:
    // Looks an object up by its slash-separated path from a root, such as "Level/Door".
    ContentProbe& Probe(std::string_view path) {
        engine::GameObject* object = runtime.ActiveScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<ContentProbe>();
    }
};

TEST_F(ContentSceneSourceTest, ReadsTheBuildOrderAndNamesScenesByFileStem) {
    std::string error;
    auto source = ContentSceneSource::FromBuildFile(error);
    ASSERT_NE(source, nullptr) << error;
    EXPECT_EQ(source->Count(), 2);
    EXPECT_EQ(source->Name(0), "first");
    EXPECT_EQ(source->Name(1), "second");

    // The runtime takes the source over here, so its count and names are checked before.
    runtime.SetSceneSource(std::move(source));
    ASSERT_TRUE(runtime.LoadSceneNow(1, error)) << error;
    EXPECT_EQ(runtime.ActiveScene().Name(), "second");
    EXPECT_NE(runtime.ActiveScene().Find("Only"), nullptr);
}

TEST_F(ContentSceneSourceTest, ComponentsHaveAllFieldsAtAwakeAndInactiveOnesWaitForActivation) {
    std::string error;
    runtime.SetSceneSource(ContentSceneSource::FromBuildFile(error));
    ASSERT_TRUE(runtime.LoadSceneNow(0, error)) << error;
    ContentProbe& player = Probe("Player");
    EXPECT_EQ(player.awakeCount, 1);
    // The probe noted these values inside Awake, so they show what was set by then, not what was
    // filled in later.
    EXPECT_FLOAT_EQ(player.speedAtAwake, 3.5f);
    // The target is an object that is itself inactive; the reference must be resolved before Awake
    // all the same.
    EXPECT_EQ(player.targetAtAwake, runtime.ActiveScene().Find("Level/Door"));
    EXPECT_EQ(Probe("Gear 1/Teeth").awakeCount, 1);
    EXPECT_FLOAT_EQ(Probe("Gear 1/Teeth").speedAtAwake, 9);

    ContentProbe& door = Probe("Level/Door");
    // Lets two frames pass, so the zero below means that the door stays asleep, not that its turn
    // had yet to come.
    StepFrames(2);
    EXPECT_EQ(door.awakeCount, 0);
    door.GetGameObject().SetActive(true);
    // No frame runs between activation and this check: SetActive itself calls Awake.
    EXPECT_EQ(door.awakeCount, 1);
    EXPECT_FLOAT_EQ(door.speedAtAwake, 2);
}

TEST_F(ContentSceneSourceTest, FailedSceneLoadKeepsTheOldSceneAndNamesTheFault) {
    content_test::ScratchFolder root;
    // "Scenes/gone" has no file. Reading the list does not trip over that; the fault comes up when
    // scene 2 is loaded.
    root.Write("build.json", R"({"scenes": ["Scenes/good", "Scenes/bad", "Scenes/gone"]})");
    root.Write("Scenes/good.json", R"({"objects": [{"name": "Keep"}]})");
    root.Write("Scenes/bad.json", R"({"objects": [{"name": "A", "layer": 5}]})");
    engine::SetContentRoot(root.Path());
    std::string error;
    runtime.SetSceneSource(ContentSceneSource::FromBuildFile(error));
    ASSERT_TRUE(runtime.LoadSceneNow(0, error)) << error;

    EXPECT_FALSE(runtime.LoadSceneNow(1, error));
    // Compared whole, as the message has to name the file, the object, the field and the value
    // found.
    EXPECT_EQ(error,
              R"(content/Scenes/bad.json: object "A", field "layer": expected a string, got 5)");
    EXPECT_FALSE(runtime.LoadSceneNow(2, error));
    EXPECT_EQ(error, "content/Scenes/gone.json: no such file");
    // Checked after both failures, so neither may have touched the running scene.
    EXPECT_NE(runtime.ActiveScene().Find("Keep"), nullptr);
}

struct BadBuildFile {
    const char* name;
    const char* text;  // null: no build.json at all
    const char* message;
};

// GoogleTest finds this by its name and prints a failing parameter with it, in place of the raw
// bytes.
void PrintTo(const BadBuildFile& bad, std::ostream* out) {
    *out << bad.name;
}

// "{"scenes": [" is 12 characters, so the stray brace is reported at column 13. Scenes are counted
// from 0: the number 2 in the second place is "scene 1".
const BadBuildFile kBadBuildFiles[] = {
    {"Missing", nullptr, "content/build.json: no such file"},
    {"BadJson", "{\"scenes\": [}", "content/build.json: bad JSON at line 1, column 13"},
    {"NoScenesKey", R"({"levels": []})", "content/build.json: expected {\"scenes\": "},
    {"EmptyList", R"({"scenes": []})", "content/build.json: expected \"scenes\" as a non-empty"},
    {"NotAString", R"({"scenes": ["Scenes/a", 2]})",
     "content/build.json: scene 1: expected a string, got 2"},
    {"EscapingPath", R"({"scenes": ["../Scenes/a"]})",
     "content/build.json: scene 0: path leaves content/"},
};

// Adds parameters to a fixture that is not parameterised itself.
class BadBuildFileTest : public content_test::ContentTest,
                         public ::testing::WithParamInterface<BadBuildFile> {};

TEST_P(BadBuildFileTest, IsRefusedWithOneMessage) {
    content_test::ScratchFolder root;
    // With a null text the folder stays empty, which is the missing-file case.
    if (GetParam().text)
        root.Write("build.json", GetParam().text);
    engine::SetContentRoot(root.Path());
    std::string error;
    EXPECT_EQ(ContentSceneSource::FromBuildFile(error), nullptr);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The last argument turns each entry's name into part of the test name, so the names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(BuildFiles, BadBuildFileTest, ::testing::ValuesIn(kBadBuildFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
