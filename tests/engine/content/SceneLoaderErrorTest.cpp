/*
 * Feeds broken scene texts to SceneLoader and checks that each one stops the load with a single
 * short message and leaves the scene empty. The cases are rows of kBadFiles; SceneLoaderErrorTest
 * runs once per row, loads its text through LoadText and looks for the expected fragment in the
 * error. ProbeFields and Deep build texts that would be tedious to write out, and shared string
 * constants hold the beginnings that many messages have in common. ContentFileTest covers failures
 * that depend on the disk: a missing scene file and links that lead out of the content root.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "tests/engine/content/ContentTestSupport.h"

namespace {

// The name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores, as GoogleTest demands. The message is matched as a substring,
// so a row may stop before the end of a long quoted value.
struct BadFile {
    const char* name;
    std::string text;
    // A fragment of the one message, naming the file, object path and field where they apply.
    std::string message;
};

// GoogleTest finds this function through the namespace of BadFile and calls it when it prints a
// parameter. Without it the struct would be shown as raw bytes, since it has no stream operator.
void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.name;
}

// Wraps one leaf in `levels` nested objects. Deep(1) gives {"objects": [{"name": "n", "children":
// [{"name": "leaf"}]}]}.
std::string Deep(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        // Each opening piece is matched by one closing piece. The closing pieces are all alike, so
        // they need no reversing to keep the JSON balanced.
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    // The leaf adds one more level: Deep(80) nests 81 objects, well past the 64 that the TooDeep
    // row names as the limit.
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

// A root "Root" with a child "Child"; `fields` are the child's ContentProbe fields.
std::string ProbeFields(const std::string& fields) {
    // The argument is pasted between the braces as it is, so callers pass raw JSON members such as
    // "_count": 2.5, and may write a key twice on purpose, as DuplicateField does. The fixed names
    // give the object path Root/Child, which kChildProbe spells out; change both together.
    return R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [
               {"type": "ContentProbe", "fields": {)" +
           fields + "}}]}]}]}";
}

// LoadText in the fixture loads under the path "Scenes/test", and messages show that path with
// content/ in front and .json behind. This constant must stay above kChildProbe and kBadFiles,
// because objects at namespace scope in one file are initialised in the order they are written and
// both copy from it.
const std::string kFile = "content/Scenes/test.json: ";
// Far longer than any message may quote.
const std::string kHuge(100'000, 'x');
// Upper bound for a whole message, in characters. The rows with kHuge can only stay below it if
// the loader cuts what it quotes, since that text alone has 100,000 characters.
constexpr size_t kReadableMessage = 400;
// Ends just before the quoted field name, so a row adds the field and the reason.
const std::string kChildProbe = kFile + R"(object "Root/Child", component ContentProbe, field )";

// The rows also fix how a place is named. An object with no name in the file goes by its index
// from 0, so the second root in MissingName is "#1". List elements add an index and struct members
// a dot, as in "_route[1].pont". BadJson points at the second comma: two spaces, the brace,
// "name", the colon, a space, "A" and the first comma fill columns 1 to 15, so the error is at 16.
// In the range rows, 3000000000 is above the largest 32-bit int, 2147483647, and 1e39 is above the
// largest float, about 3.4e38.
const BadFile kBadFiles[] = {
    {"BadJson", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}",
     kFile + "bad JSON at line 2, column 16: syntax error"},
    {"EmptyFile", "", kFile + "bad JSON at line 1, column 1"},
    {"NotAnObject", "[]", kFile + "expected an object, got []"},
    {"TemplateKeyInScene", R"({"object": {"name": "A"}})", kFile + R"(unknown key "object")"},
    {"ObjectsNotAList", R"({"objects": {}})", kFile + "expected \"objects\" as an array"},
    {"UnknownComponent",
     R"({"objects": [{"name": "Root", "children": [{"name": "Child",
        "components": [{"type": "Nope"}]}]}]})",
     kFile + R"(object "Root/Child": unknown component "Nope")"},
    {"TransformListed", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
     kFile + R"(object "A", component Transform: set the transform with)"},
    {"HugeComponentType",
     R"({"objects": [{"name": "A", "components": [{"type": ")" + kHuge + R"("}]}]})",
     kFile + R"(object "A": unknown component "xxxx)"},
    {"HugeObjectName", R"({"objects": [{"name": ")" + kHuge + R"(", "positon": []}]})",
     kFile + R"(object "xxxx)"},
    {"HugeTemplatePath", R"({"objects": [{"template": ")" + kHuge + R"("}]})",
     kFile + R"(object "#0": content/xxxx)"},
    {"HugeRefPath", ProbeFields(R"("_target": {"ref": ")" + kHuge + R"("})"),
     kChildProbe + R"("_target": no object "xxxx)"},
    {"AmbiguousRefPath",
     R"({"objects": [{"name": "Root", "children": [
        {"name": "Twin", "children": [{"name": "Leaf"}]},
        {"name": "Twin", "children": [{"name": "Leaf"}]},
        {"name": "Child", "components": [{"type": "ContentProbe",
                                         "fields": {"_target": {"ref": "Root/Twin/Leaf"}}}]}]}]})",
     kChildProbe + R"("_target": path "Root/Twin/Leaf" is ambiguous: more than one object )"
                   R"("Root/Twin" in this file)"},
    {"AmbiguousRootRef",
     R"({"objects": [{"name": "A"}, {"name": "A"},
        {"name": "B", "components": [{"type": "ContentProbe",
                                      "fields": {"_target": {"ref": "A"}}}]}]})",
     kFile + R"(object "B", component ContentProbe, field "_target": path "A" is ambiguous)"},
    {"AmbiguousOverride",
     R"({"objects": [{"template": "Prefabs/Twins",
        "overrides": {"Arm": {"ContentProbe": {"_speed": 2}}}}]})",
     kFile + R"(object "Twins/Arm": the template has more than one object "Arm")"},
    {"DuplicateTopKey", R"({"objects": [], "objects": []})",
     kFile + R"(key "objects" written twice)"},
    {"DuplicateObjectKey", R"({"objects": [{"name": "A", "tag": "x", "tag": "y"}]})",
     kFile + R"(object "A": key "tag" written twice)"},
    {"DuplicateKeyOfAChild",
     R"({"objects": [{"name": "Root", "children": [{"name": "Child", "active": true,
        "active": false}]}]})",
     kFile + R"(object "Root/Child": key "active" written twice)"},
    {"DuplicateComponentKey",
     R"({"objects": [{"name": "A", "components": [{"type": "ContentMarker", "enabled": true,
        "enabled": false}]}]})",
     kFile + R"(object "A", component ContentMarker: key "enabled" written twice)"},
    {"DuplicateField", ProbeFields(R"("_speed": 1, "_speed": 2)"),
     kFile + R"(object "Root/Child", component ContentProbe: key "_speed" written twice)"},
    {"DuplicateKeyInAStructField", ProbeFields(R"("_home": {"wait": 1, "wait": 2})"),
     kChildProbe + R"("_home": key "wait" written twice)"},
    {"DuplicateKeyInAnOverride",
     R"({"objects": [{"template": "Prefabs/Gear", "name": "G",
        "overrides": {"Teeth": {"ContentProbe": {"_speed": 1, "_speed": 2}}}}]})",
     kFile + R"(object "G/Teeth", component ContentProbe: key "_speed" written twice)"},
    {"UnknownComponentKey",
     R"({"objects": [{"name": "A", "components": [{"type": "ContentMarker", "field": {}}]}]})",
     kFile + R"(object "A", component ContentMarker: unknown key "field")"},
    {"UnknownField", ProbeFields(R"("_sped": 1)"), kChildProbe + R"("_sped": no such field)"},
    {"UnknownStructField", ProbeFields(R"("_home": {"wiat": 1})"),
     kChildProbe + R"("_home.wiat": no such field)"},
    {"UnknownFieldInListElement", ProbeFields(R"("_route": [{}, {"pont": [0, 0, 0]}])"),
     kChildProbe + R"("_route[1].pont": no such field)"},
    {"FloatGivenString", ProbeFields(R"("_speed": "fast")"),
     kChildProbe + R"("_speed": expected a number, got "fast")"},
    {"IntGivenFraction", ProbeFields(R"("_count": 2.5)"),
     kChildProbe + R"("_count": expected a whole number, got 2.5)"},
    {"IntOutOfRange", ProbeFields(R"("_count": 3000000000)"),
     kChildProbe + R"("_count": expected an int, got 3000000000)"},
    {"FloatOutOfRange", ProbeFields(R"("_speed": 1e39)"),
     kChildProbe + R"("_speed": expected a number within float range)"},
    {"BoolGivenNumber", ProbeFields(R"("_flag": 1)"),
     kChildProbe + R"("_flag": expected true or false, got 1)"},
    {"StringGivenNull", ProbeFields(R"("_label": null)"),
     kChildProbe + R"("_label": expected a string, got null)"},
    {"VectorTooShort", ProbeFields(R"("_offset": [1, 2])"),
     kChildProbe + R"("_offset": expected [x, y, z], got [1,2])"},
    {"BadHexColor", ProbeFields(R"("_tint": "#FF80G0")"),
     kChildProbe + R"("_tint": expected a color "#RRGGBB")"},
    {"ListGivenNumber", ProbeFields(R"("_numbers": 3)"),
     kChildProbe + R"("_numbers": expected an array, got 3)"},
    {"ListElementWrong", ProbeFields(R"("_numbers": [1, "two"])"),
     kChildProbe + R"("_numbers[1]": expected a whole number, got "two")"},
    {"StructGivenArray", ProbeFields(R"("_home": [])"),
     kChildProbe + R"("_home": expected an object, got [])"},
    {"RefGivenString", ProbeFields(R"("_target": "Root")"),
     kChildProbe + R"("_target": expected {"ref": path}, {"template": path} or null)"},
    {"DanglingRefPath", ProbeFields(R"("_target": {"ref": "Root/Nobody"})"),
     kChildProbe + R"("_target": no object "Root/Nobody" in this file)"},
    {"DanglingRefInList", ProbeFields(R"("_targets": [{"ref": "Root"}, {"ref": "Gone"}])"),
     kChildProbe + R"("_targets[1]": no object "Gone" in this file)"},
    {"RefTargetLacksComponent", ProbeFields(R"("_marker": {"ref": "Root"})"),
     kChildProbe + R"("_marker": object "Root" has no ContentMarker)"},
    {"TemplateRefLacksComponent", ProbeFields(R"("_prefabMarker": {"template": "Prefabs/Bare"})"),
     kChildProbe + R"("_prefabMarker": template "Prefabs/Bare" has no ContentMarker)"},
    {"TemplateRefMissing", ProbeFields(R"("_prefab": {"template": "Prefabs/Nope"})"),
     kChildProbe + R"("_prefab": content/Prefabs/Nope.json: no such file)"},
    {"TemplateRefEscapes", ProbeFields(R"("_prefab": {"template": "../secret"})"),
     kChildProbe + R"("_prefab": content path "../secret": path leaves content/)"},
    {"MissingName", R"({"objects": [{"name": "A"}, {"tag": "x"}]})",
     kFile + R"(object "#1", field "name": missing)"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
     kFile + R"(object "A": unknown key "positon")"},
    {"BadPosition", R"({"objects": [{"name": "A", "position": [0, "up", 0]}]})",
     kFile + R"(object "A", field "position": expected [x, y, z], got [0,"up",0])"},
    {"BadRotation", R"({"objects": [{"name": "A", "rotation": [0, 0, 0, 1]}]})",
     kFile + R"(object "A", field "rotation": expected Euler degrees [x, y, z])"},
    {"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
     kFile + R"(object "A", field "layer": no layer named "Nowhere")"},
    {"ActiveGivenString", R"({"objects": [{"name": "A", "active": "no"}]})",
     kFile + R"(object "A", field "active": expected true or false, got "no")"},
    {"TooDeep", Deep(80), "#0\": objects nested deeper than 64 levels"},
    {"MissingTemplate", R"({"objects": [{"template": "Prefabs/Nope", "name": "Spare"}]})",
     kFile + R"(object "Spare": content/Prefabs/Nope.json: no such file)"},
    {"TemplatePathWithDotDot", R"({"objects": [{"template": "../tests/secret"}]})",
     kFile + R"(object "#0": content path "../tests/secret": path leaves content/)"},
    {"TemplatePathAbsolute", R"({"objects": [{"template": "/etc/passwd"}]})",
     kFile + R"(object "#0": content path "/etc/passwd": path leaves content/)"},
    {"TemplatePathBackslash", R"({"objects": [{"template": "Prefabs\\Gear"}]})",
     kFile + R"(object "#0": content path "Prefabs\\Gear": path leaves content/)"},
    {"TemplateNotAString", R"({"objects": [{"template": 3}]})",
     kFile + R"(object "#0", field "template": expected a template path, got 3)"},
    {"BrokenTemplate", R"({"objects": [{"template": "Prefabs/Broken"}]})",
     kFile + R"(object "#0": content/Prefabs/Broken.json: object "Broken", component )"
             R"(ContentProbe, field "_count": expected a whole number, got 1.5)"},
    {"TemplateContainingItself", R"({"objects": [{"template": "Prefabs/Loop"}]})",
     "content/Prefabs/Loop.json: the template contains an instance of itself"},
    {"InstanceKeyNotAllowed", R"({"objects": [{"template": "Prefabs/Gear", "children": []}]})",
     kFile + R"(object "#0": unknown key "children")"},
    {"OverrideOfMissingChild",
     R"({"objects": [{"template": "Prefabs/Gear", "overrides": {"Nope": {}}}]})",
     kFile + R"(object "Gear/Nope": the template has no such object)"},
    {"OverrideOfMissingComponent",
     R"({"objects": [{"template": "Prefabs/Gear", "overrides": {"": {"ContentProbe": {}}}}]})",
     kFile + R"(object "Gear": no component "ContentProbe" to override)"},
    {"OverrideOfUnknownField",
     R"({"objects": [{"template": "Prefabs/Gear", "name": "G",
        "overrides": {"Teeth": {"ContentProbe": {"_nope": 1}}}}]})",
     kFile + R"(object "G/Teeth", component ContentProbe, field "_nope": no such field)"},
    {"OverrideWithDanglingRef",
     R"({"objects": [{"template": "Prefabs/Gear",
        "overrides": {"Teeth": {"ContentProbe": {"_target": {"ref": "Gear/Nope"}}}}}]})",
     kFile + R"(object "Gear/Teeth", component ContentProbe, field "_target": no object)"},
};

// ContentTest already brings the GoogleTest base class, so only the parameter interface is mixed
// in here; TestWithParam would bring that base a second time. Each row gets a new fixture object
// and with it an empty scene.
class SceneLoaderErrorTest : public content_test::ContentTest,
                             public ::testing::WithParamInterface<BadFile> {};

// LoadText returns an empty string on success. No row has an empty message, so a text that loads
// by mistake fails at the first check.
TEST_P(SceneLoaderErrorTest, StopsWithOneMessageAndAddsNothing) {
    const BadFile& bad = GetParam();
    std::string error = LoadText(bad.text);
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    // One message means one line: a loader that went on after the first error and put further
    // messages on new lines would fail here.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_LT(error.size(), kReadableMessage) << error;
    std::printf("%s\n", error.c_str());
    // Objects read before the error must be gone too. In MissingName the root "A" is well formed
    // and only the next one is wrong, yet no root may remain.
    EXPECT_TRUE(scene.Roots().empty());
}

// The lambda names each case after its row instead of its index, so a failure report ends in a
// name such as BadJson and that case can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(BadFiles, SceneLoaderErrorTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes no parameter, since these cases need files or links on disk rather than a row of text.
class ContentFileTest : public content_test::ContentTest {};

TEST_F(ContentFileTest, MissingSceneFileIsNamed) {
    std::string error;
    // The path is given without content/ and .json; the message adds both, so it names the file
    // that was looked for.
    EXPECT_FALSE(engine::SceneLoader::LoadFile("Scenes/none", scene, error));
    EXPECT_EQ(error, "content/Scenes/none.json: no such file");
}

TEST_F(ContentFileTest, SymbolicLinkOutOfTheContentRootIsRefused) {
    // Both folders last until the end of the test body. Cleaning up `root` deletes the links but
    // not what they point to, because remove_all does not follow symbolic links.
    content_test::ScratchFolder outside, root;
    // A well-formed template, so a loader that followed the link would return an object and fail
    // the test. A malformed file would give null for the wrong reason.
    outside.Write("Secret.json", R"({"object": {"name": "Secret"}})");
    // A link can't be created in a folder that does not exist, so this comes first.
    std::filesystem::create_directories(root.Path() / "Prefabs");
    // The path "Prefabs/Secret" has no ".." in it, so looking at its text alone would let it pass;
    // the refusal must come from where the path really leads.
    std::filesystem::create_symlink(outside.Path() / "Secret.json",
                                    root.Path() / "Prefabs/Secret.json");
    // The second case has the link in the middle of the path: Secret.json is an ordinary file
    // here, but the folder Linked leads outside.
    std::filesystem::create_directory_symlink(outside.Path(), root.Path() / "Linked");
    // Replaces the data folder that the fixture's constructor set. The fixture's destructor clears
    // the root again.
    engine::SetContentRoot(root.Path());

    EXPECT_EQ(engine::Resources::Load("Prefabs/Secret"), nullptr);
    EXPECT_EQ(engine::Resources::Load("Linked/Secret"), nullptr);
    // Stops on a wrong count, because the next checks index into the list.
    ASSERT_EQ(errorLines.size(), 2u);
    EXPECT_EQ(errorLines[0], R"(content path "Prefabs/Secret": path leaves content/)");
    EXPECT_EQ(errorLines[1], R"(content path "Linked/Secret": path leaves content/)");
}

}  // namespace
