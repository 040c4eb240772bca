/*
 * Checks that a text recording of pointer input is read, refused or played back correctly, and
 * that what InputRecorder writes can be read again. Parse or Load takes the recording, then
 * BeginFrame puts the lines of the given frame into engine::Input and returns that frame's
 * seconds. The pointer state is shared by the whole process, so tests that replay their own
 * recording reset it first. A frame has to be closed with engine::Input::EndFrame or a runtime
 * step before its pressed and released marks are out of the way of the next.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/InputRecorder.h"
#include "engine/core/Quote.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "tests/support/Sanitizers.h"

namespace {

// Hands the stream over to the script, which goes on reading from it during play, so it must
// outlive this call. The name is what error messages put before the line number.
bool ParseText(const std::string& text, InputScript& script, std::string& error) {
    return script.Parse(std::make_unique<std::istringstream>(text), "aim.txt", error);
}

// A recording file of `lines`, removed with the object.
struct RecordingFile {
    // Just settles the path; the test writes the file itself.
    explicit RecordingFile(const std::string& name)
        : path(std::filesystem::temp_directory_path() / name) {}
    // Removing a file that was never written is no error. Declared before the script in its test,
    // the object is destroyed after it.
    ~RecordingFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

TEST(InputScript, MalformedLinesAreNamedByNumber) {
    struct Case {
        std::string text;
        // A part of the expected message; some cases leave out the file and line and check the
        // reason alone.
        std::string fragment;
    };
    const Case cases[] = {
        {"# fine\n\nten down 1 2\n", "aim.txt:3: a line starts with a frame number"},
        {"0 down 1 2\n", "aim.txt:1:"},
        {"5 down 1 2\n4 up 1 2\n", "aim.txt:2: frame 4 comes after frame 5"},
        {"1 press 1 2\n", "aim.txt:1: expected dt, down, move, up or end"},
        {"1 down 1\n", "aim.txt:1: expected FRAME down X Y"},
        {"1 move 1 y\n", "expected FRAME move X Y"},
        {"1 dt 0\n", "aim.txt:1: expected FRAME dt SECONDS"},
        {"1 dt 2.5\n", "at most 1"},
        {"1 dt\n", "expected FRAME dt SECONDS"},
        {"9 end\n10 down 1 2\n", "aim.txt:2: nothing may follow the end line"},
        {"9 end now\n", "expected FRAME end"},
        {"1 down 1 2 0\n", "aim.txt:1: a finger is numbered from 1 on"},
        {"1 down 1 2 two\n", "expected FRAME down X Y in screen pixels [FINGER]"},
        {"1 up 1 2 3 4\n", "expected FRAME up X Y"},
        {"9223372036854775807 end\n",
         "aim.txt:1: a line starts with a frame number from 1 to "
         "5184000"},
        {"5184001 down 1 2\n", "from 1 to 5184000"},
        {"1 down 1 2\n" + std::string(201, 'x') + "\n",
         "aim.txt:2: a line holds at most 200 bytes"},
    };
    // A new script and an empty error for each case, so that nothing carries over from the one
    // before.
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseText(c.text, script, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
        EXPECT_NE(error.find('"'), std::string::npos) << "quotes the line: " << error;
    }
}

// However long the bad line, the message quotes no more of it than a content error would, and
// reading it does not hold it whole.
TEST(InputScript, AnErrorQuotesAtMostAHundredBytesOfTheLine) {
    const std::string binary = "1 \x01\x02\xff" + std::string(50'000'000, '\x7f');
    // The 150 bytes are within the 200 a line may hold and are refused for their content; the
    // fifty million are refused for their length. Both ways have to shorten the quote.
    for (const std::string& bad : {std::string(150, 'z'), binary}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseText("1 down 1 2\n" + bad + "\n2 up 1 2\n", script, error));
        EXPECT_EQ(error.rfind("aim.txt:2: ", 0), 0u) << error.substr(0, 200);
        // Allows 80 bytes for the file name, line number and reason around the quote. A failure
        // prints just the start of the message, as it could be millions of bytes long.
        EXPECT_LE(error.size(), 80 + engine::kMaxQuotedBytes) << error.substr(0, 200);
    }
}

TEST(InputScript, AFolderOrAMissingFileCannotBeRead) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    // Both give the same message, made of the path as passed in and the reason.
    for (const std::string& path : {folder, folder + "/rotorguard-no-such-recording.txt"}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(path, error)) << path;
        EXPECT_EQ(error, path + ": cannot be read");
    }
}

// The press routing looks fingers up by id: two hundred thousand fingers in one frame take
// moments, not minutes.
TEST(InputScript, ManyFingersInOneFrameAreRoutedInLinearTime) {
    engine::Runtime runtime;
    const int kFingers = SanitizerScaled(200'000, 50'000);
    std::string text;
    for (int finger = 1; finger <= kFingers; ++finger)
        text += "1 down 10 20 " + std::to_string(finger) + "\n";
    for (int finger = 1; finger <= kFingers; ++finger)
        text += "2 up 10 20 " + std::to_string(finger) + "\n";
    text += "3 end\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseText(text, script, error)) << error;
    // No time is measured. Looking 200'000 fingers up in a list would take about 20 billion
    // comparisons, which shows as a test that hardly ends.
    script.BeginFrame(1);
    EXPECT_EQ(engine::Input::Pointers().size(), static_cast<size_t>(kFingers));
    runtime.Step(1, InputScript::kDefaultFrameSeconds);
    script.BeginFrame(2);
    runtime.Step(1, InputScript::kDefaultFrameSeconds);
    // Lifted fingers leave the list by the end of the step, so fingers do not pile up over a long
    // recording.
    EXPECT_TRUE(engine::Input::Pointers().empty());
}

// The recording is read as it plays: ten times the lines cost no more memory held.
TEST(InputScript, MemoryHeldDoesNotGrowWithTheRecording) {
    const long kLines = SanitizerScaled(1'000'000L, 100'000L);
    RecordingFile file("rotorguard-long-recording.txt");
    {
        std::ofstream out(file.path);
        for (long frame = 1; frame <= kLines; ++frame)
            out << frame << " move " << frame % 500 << " 20\n";
        out << kLines << " end\n";
    }
    // The heap bytes in use as glibc counts them, taken after the file is written and its stream
    // closed, so that the difference belongs to the script.
    const size_t before = mallinfo2().uordblks;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(file.path.string(), error)) << error;
    // The end line is not a pointer line. It may share its frame with the last move, as it does
    // here.
    EXPECT_EQ(script.PointerLineCount(), kLines);
    // A line like "500000 move 0 20" is 17 bytes with its line break, so a million lines kept as
    // text would be about 17 MB, and even the smaller count would pass the limit.
    EXPECT_LT(mallinfo2().uordblks, before + 1'000'000) << "no more than a megabyte held";
    engine::Runtime runtime;
    script.BeginFrame(1);
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(1, 20));
    // Skipping ahead must work through the lines in between and end at the last position: 999999 %
    // 500 is 499.
    script.BeginFrame(kLines - 1);
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2((kLines - 1) % 500, 20));
}

TEST(InputScript, FeedsThePointerFrameByFrameInTheRecordedFrameTimes) {
    engine::Runtime runtime;
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        ParseText("2 dt 0.02\n3 down 10 20\n3 move 15 25\n5 up 15 25\n6 down 1 1\n"
                  "6 up 1 1\n8 end\n",
                  script, error))
        << error;
    // The script's EndFrame tells the number of the last frame; engine::Input::EndFrame below is
    // something else and closes the current frame.
    EXPECT_EQ(script.EndFrame(), 8);
    // The first dt line belongs to frame 2, so frame 1 still has the default length.
    EXPECT_FLOAT_EQ(script.BeginFrame(1), InputScript::kDefaultFrameSeconds);
    EXPECT_FALSE(engine::Input::PointerDown());
    EXPECT_FLOAT_EQ(script.BeginFrame(2), 0.02f);
    // Both lines of frame 3 apply in order, so the move's 15, 25 replaces the 10, 20 of the press.
    script.BeginFrame(3);
    EXPECT_TRUE(engine::Input::PointerDown()) << "a move keeps the finger down";
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(15, 25));
    engine::Input::EndFrame();
    EXPECT_FLOAT_EQ(script.BeginFrame(4), 0.02f) << "a dt line holds until the next";
    EXPECT_TRUE(engine::Input::PointerDown());
    script.BeginFrame(5);
    EXPECT_FALSE(engine::Input::PointerDown());
    engine::Input::EndFrame();
    script.BeginFrame(6);
    // Press and release are marked separately from the held state; without the marks a tap this
    // short would be lost.
    EXPECT_TRUE(engine::Input::PointerPressedThisFrame()) << "a tap within one frame";
    EXPECT_TRUE(engine::Input::PointerReleasedThisFrame());
    EXPECT_FALSE(engine::Input::PointerDown());
}

TEST(InputScript, WhatTheRecorderWritesReadsBackTheSame) {
    engine::Runtime runtime;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "rotorguard-recorder-test.txt";
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path.string(), error)) << error;
    // Has no exact short decimal form, so it comes back equal only if enough digits are written.
    const float odd = 0.0171234f;
    // One frame as the recorder needs it: input first, then BeforeFrame, then AfterFrame with the
    // frame's seconds. The input is closed last, as that ends the marks of this frame.
    auto frame = [&](long n, engine::Vec2 p, bool down, float seconds) {
        engine::Input::SetPointer(p, down);
        recorder.BeforeFrame(n);
        recorder.AfterFrame(n, seconds);
        engine::Input::EndFrame();
    };
    frame(1, {0, 0}, false, 1.0f / 60);
    frame(2, {100.25f, 200}, true, odd);
    frame(3, {110, 190.5f}, true, odd);
    frame(4, {110, 190.5f}, false, 1.0f / 60);
    ASSERT_TRUE(recorder.Close(4, error)) << error;

    InputScript script;
    ASSERT_TRUE(script.Load(path.string(), error)) << error;
    // The script still reads from the file, which Linux allows after the name is gone.
    std::filesystem::remove(path);
    EXPECT_EQ(script.EndFrame(), 4);
    // Drops the pointer state left by the recording, so what is seen below comes from the script.
    engine::Input::Reset();
    EXPECT_FLOAT_EQ(script.BeginFrame(1), 1.0f / 60);
    EXPECT_EQ(script.BeginFrame(2), odd) << "frame times read back exactly";
    EXPECT_TRUE(engine::Input::PointerDown());
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(100.25f, 200));
    script.BeginFrame(3);
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(110, 190.5f));
    script.BeginFrame(4);
    EXPECT_FALSE(engine::Input::PointerDown());
    // Down, move and up in frames 2 to 4. Frame 1 leaves the pointer up at the origin and adds no
    // line, and dt lines are not counted.
    EXPECT_EQ(script.PointerLineCount(), 3) << "only changes are written";
}

TEST(InputScript, TwoFingersRecordAndReplayAsTwoPointersHeldAtOnce) {
    engine::Runtime runtime;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "rotorguard-fingers-test.txt";
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path.string(), error)) << error;
    auto frame = [&](long n, auto touches) {
        touches();
        recorder.BeforeFrame(n);
        recorder.AfterFrame(n, 1.0f / 60);
        engine::Input::EndFrame();
    };
    frame(1, [] { engine::Input::SetTouch(1, {100, 200}, true); });
    frame(2, [] {
        engine::Input::SetTouch(1, {110, 220}, true);
        engine::Input::SetTouch(2, {400, 200}, true);
    });
    frame(3, [] { engine::Input::SetTouch(2, {420, 210}, true); });
    frame(4, [] { engine::Input::SetTouch(1, {110, 220}, false); });
    frame(5, [] { engine::Input::SetTouch(2, {420, 210}, false); });
    ASSERT_TRUE(recorder.Close(5, error)) << error;

    InputScript script;
    ASSERT_TRUE(script.Load(path.string(), error)) << error;
    std::filesystem::remove(path);
    // Finger 1 gives down, move and up, and so does finger 2.
    EXPECT_EQ(script.PointerLineCount(), 6) << "the primary pointer is not written twice";
    engine::Input::Reset();
    // Filters by `down`, because a finger lifted in this frame can still be in the list.
    auto held = [] {
        std::vector<std::pair<int, engine::Vec2>> fingers;
        for (const engine::Pointer& p : engine::Input::Pointers())
            if (p.down)
                fingers.emplace_back(p.id, p.position);
        return fingers;
    };
    using Held = std::vector<std::pair<int, engine::Vec2>>;
    // Frames 1 and 2 are played without checks, to bring both fingers down before frame 3.
    for (long n = 1; n <= 2; ++n) {
        script.BeginFrame(n);
        engine::Input::EndFrame();
    }
    script.BeginFrame(3);
    // Finger 1 has no line in frame 3 and must stay held where frame 2 left it.
    EXPECT_EQ(held(), (Held{{1, {110, 220}}, {2, {420, 210}}}));
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(110, 220)) << "the first finger";
    engine::Input::EndFrame();
    script.BeginFrame(4);
    // Lifting the first finger must neither lift the second nor change its number.
    EXPECT_EQ(held(), (Held{{2, {420, 210}}}));
    engine::Input::EndFrame();
    script.BeginFrame(5);
    EXPECT_TRUE(held().empty());
    EXPECT_FALSE(engine::Input::PointerDown());
}

}  // namespace
