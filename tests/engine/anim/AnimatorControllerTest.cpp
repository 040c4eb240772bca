/*
 * Checks how controller files are loaded, shared and parsed. The fixture tests go through an
 * animator in a test world: a path leads to a controller or to a logged error, and the resulting
 * state is read back from the animator. The plain tests hand JSON text straight to Parse, which
 * returns a controller, or null with the reason in the error string. Expected log and error texts
 * are matched as fragments, so rewording a message in the engine means changing the tables here
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Instantiate.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using engine::AnimatorController;

namespace {

class AnimatorControllers : public AnimatorWorld {};

TEST_F(AnimatorControllers, OneControllerPerPathSharedAndKeptByClones) {
    // Comparing pointers rather than contents shows that both animators hold the same loaded
    // controller. The null check comes first because two failed loads would compare equal as well.
    auto& a = MakeAnimator("Animators/Locomotion");
    auto& b = MakeAnimator("Animators/Locomotion");
    ASSERT_NE(a.Controller(), nullptr);
    EXPECT_EQ(a.Controller(), b.Controller());
    // Set before cloning and to a value other than the default, so the clone can only report true
    // if the setting was carried over.
    a.SetUnscaledTime(true);

    auto& copy = engine::Instantiate(a.GetGameObject());
    auto* cloned = copy.GetComponent<engine::Animator>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->ControllerPath(), "Animators/Locomotion");
    EXPECT_EQ(cloned->Controller(), a.Controller());
    EXPECT_TRUE(cloned->UnscaledTime());
    // No frame has run since the clone was made, so it must already have entered its default state
    // by the time Instantiate returns.
    EXPECT_EQ(State(*cloned), "idle");
}

TEST_F(AnimatorControllers, FailedLoadIsReportedOnceAndPlaysNothing) {
    struct Case {
        const char* path;
        const char* message;
    };
    // The first and last paths fail on the file itself, missing or malformed. The three between
    // are refused for their form: a parent step, an absolute path and an empty segment.
    const Case cases[] = {
        {"Animators/Missing", "no file content/Animators/Missing.json"},
        {"../Animators/Locomotion", "not a content path"},
        {"/etc/hostname", "not a content path"},
        {"Animators//Locomotion", "not a content path"},
        {"Animators/Broken", "content/Animators/Broken.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count below covers just the two animators made for
        // this path.
        errorLines.clear();
        auto& a = MakeAnimator(c.path);
        auto& b = MakeAnimator(c.path);
        EXPECT_EQ(a.Controller(), nullptr) << c.path;
        // Two animators asked for the same bad path, yet one error is expected: a failed load has
        // to be remembered by path, not tried and reported again. The assertion is fatal because
        // the next checks index the first entry.
        ASSERT_EQ(errorLines.size(), 1u) << c.path;
        EXPECT_NE(errorLines[0].find(c.message), std::string::npos) << errorLines[0];
        EXPECT_NE(errorLines[0].find(c.path), std::string::npos) << errorLines[0];
        // An animator without a controller must still accept calls and frames. Afterwards it
        // reports an empty state name and no layers instead of failing.
        b.SetTrigger("hit");
        b.Play("idle");
        StepFrames(2);
        EXPECT_TRUE(b.GetCurrentStateInfo(0).name.empty());
        EXPECT_EQ(b.LayerCount(), 0);
    }
}

TEST_F(AnimatorControllers, LinkLeadingOutOfTheContentFolderIsRefused) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("anim-" + std::to_string(::getpid()));
    fs::create_directories(dir / "content" / "Animators");
    fs::copy_file(ROTORGUARD_SOURCE_DIR "/tests/engine/anim/data/Animators/Panel.json",
                  dir / "outside.json", fs::copy_options::overwrite_existing);
    // create_symlink throws if the name is already taken, for example after a run that ended
    // early. Removing a file that isn't there is no error, so this works on a fresh folder too.
    fs::remove(dir / "content" / "Animators" / "Out.json");
    fs::create_symlink(dir / "outside.json", dir / "content" / "Animators" / "Out.json");
    // Must precede MakeAnimator, which loads relative to the current root. The fixture's
    // destructor resets the root afterwards.
    engine::SetContentRoot(dir / "content");

    auto& a = MakeAnimator("Animators/Out");
    EXPECT_EQ(a.Controller(), nullptr);
    EXPECT_TRUE(LogHas("leaves the content folder"));
    // remove_all deletes the link itself without following it. The checks above are non-fatal, so
    // the cleanup is reached even when they fail.
    fs::remove_all(dir);
}

// Needs no test world, since Parse works from text alone and uses the file name just for its
// messages. The events are written late before early and the default state is the second one, so
// neither result can come from simply keeping the first entry.
TEST(AnimatorControllerFile, ParsesStatesTransitionsAndSortsEvents) {
    std::string error;
    auto c = AnimatorController::Parse(R"({
        "parameters": [{"name": "n", "type": "int", "default": 4}, {"name": "t", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "b", "states": [
            {"name": "a", "duration": 2, "events": [{"time": 0.9, "function": "Late"},
                                                    {"time": 0.1, "function": "Early"}]},
            {"name": "b", "duration": 0.5, "loop": true, "speed": 2}],
          "transitions": [{"from": "Any", "to": "a", "conditions": [{"parameter": "t"}],
                           "duration": 0.2}]}]})",
                                       "x.json", error);
    ASSERT_NE(c, nullptr) << error;
    const auto& layer = c->Layers().at(0);
    // State names become indices into the layer's states: "b" is the second, hence 1. The layer
    // gives no weight, so the next check expects the default of 1.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_FLOAT_EQ(layer.defaultWeight, 1);
    EXPECT_EQ(layer.states[0].events[0].function, "Early");
    EXPECT_TRUE(layer.states[1].loop);
    EXPECT_FLOAT_EQ(layer.states[1].speed, 2);
    // "Any" is not looked up among the states but becomes a reserved index.
    EXPECT_EQ(layer.transitions[0].from, engine::AnimatorTransitionDef::kAnyState);
    EXPECT_FLOAT_EQ(layer.transitions[0].duration, 0.2f);
    EXPECT_EQ(c->Parameters()[0].defaultInt, 4);
    // Parameters keep their declaration order, n at 0 and t at 1. Looking up by name or by hash
    // gives the same index, and an unknown name gives -1.
    EXPECT_EQ(c->FindParameter("t"), 1);
    EXPECT_EQ(c->FindParameter(AnimatorController::Hash("t")), 1);
    EXPECT_EQ(c->FindParameter("u"), -1);
}

// Wraps a fragment into a one-layer controller, so errors inside it are placed under layers[0].
// The body follows a comma and must therefore hold at least one key; the parameters must be a
// complete JSON array.
std::string WithLayer(const std::string& layerBody, const std::string& parameters = "[]") {
    return R"({"parameters": )" + parameters + R"(, "layers": [{"name": "Base", )" + layerBody +
           "}]}";
}

TEST(AnimatorControllerFile, ErrorsNameTheFileThePlaceAndTheFault) {
    // Valid on its own, so a case that appends to it fails for the appended part and not for the
    // states.
    const std::string states = R"("states": [{"name": "idle", "duration": 1}])";
    const std::string floatParam = R"([{"name": "f", "type": "float"}])";
    struct Case {
        std::string text;
        const char* message;
    };
    // Each text carries one fault, and the message pairs the place with the reason. The misspelt
    // "layerz" also leaves out the layers, yet the unknown key is what must be reported, as that
    // points to the typo.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"layers": []})", "layers: needs at least one layer"},
        {R"({"layerz": []})", "unknown key 'layerz'"},
        {WithLayer(R"("states": [{"name": "idle", "duration": 0}])"),
         "layers[0].states[0].duration: must be above 0"},
        {WithLayer(R"("states": [{"name": "idle", "duration": 1, "speed": -1}])"),
         "states[0].speed: must not be negative"},
        {WithLayer(R"("states": [{"name": "idle", "duration": 1},
                                 {"name": "idle", "duration": 1}])"),
         "states[1].name: 'idle' is declared twice"},
        {WithLayer(R"("states": [{"name": "a", "duration": 1,
                                  "events": [{"time": 2, "function": "F"}]}])"),
         "states[0].events[0].time: must be within 0..1"},
        {WithLayer(states + R"(, "defaultState": "walk")"), "defaultState: no state 'walk'"},
        {WithLayer(states + R"(, "weight": 1.5)"), "weight: must be within 0..1"},
        {WithLayer(states +
                   R"(, "transitions": [{"from": "idle", "to": "run", "hasExitTime": true}])"),
         "transitions[0].to: no state 'run' in this layer"},
        {WithLayer(states + R"(, "transitions": [{"from": "Any", "to": "idle"}])"),
         "transitions[0]: needs conditions or hasExitTime"},
        {WithLayer(states + R"(, "transitions": [{"from": "idle", "to": "idle",
                                "conditions": [{"parameter": "g"}]}])",
                   floatParam),
         "conditions[0].parameter: no parameter 'g'"},
        {WithLayer(states + R"(, "transitions": [{"from": "idle", "to": "idle",
                                "conditions": [{"parameter": "f", "op": "==", "value": 1}]}])",
                   floatParam),
         "conditions[0].op: a float condition takes > <"},
        {WithLayer(states + R"(, "transitions": [{"from": "idle", "to": "idle",
                                "conditions": [{"parameter": "i", "op": ">", "value": 1.5}]}])",
                   R"([{"name": "i", "type": "int"}])"),
         "conditions[0].value: expected an integer"},
        {WithLayer(states + R"(, "transitions": [{"from": "idle", "to": "idle",
                                "conditions": [{"parameter": "t", "op": "==", "value": true}]}])",
                   R"([{"name": "t", "type": "trigger"}])"),
         "a trigger condition takes no op or value"},
        {WithLayer(states, R"([{"name": "v", "type": "vector"}])"),
         "parameters[0].type: 'vector' is not bool, float, int or trigger"},
        {WithLayer(states, R"([{"name": "v", "type": "bool"}, {"name": "v", "type": "int"}])"),
         "parameters[1].name: 'v' is declared twice"},
        {WithLayer(states, R"([{"name": "v", "type": "bool", "default": 1}])"),
         "parameters[0].default: expected true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.text, "content/Animators/X.json", error), nullptr)
            << c.message;
        // Searching backwards from position 0 can match at the start alone, so this is a
        // starts-with test: the file name and a colon must open the message.
        EXPECT_EQ(error.rfind("content/Animators/X.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
