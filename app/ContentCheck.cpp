/*
 * Builds every template and then every scene, and gathers what goes wrong into one list from three
 * sources: the error lines logged during a load, the field rules, and the level check. A Checker
 * takes over the log for as long as it lives; its buffer of error lines is emptied before each
 * load and turned into problems right after it. CheckAllContent runs this inside an engine runtime
 * of its own, and CheckContent prints the result and picks the exit code.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/FieldRules.h"
#include "app/Launcher.h"
#include "app/LevelCheck.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/LevelLoader.h"

namespace {

constexpr const char* kBuildFile = "content/build.json";
constexpr const char* kTemplateFolder = "Prefabs";

// Turns "Prefabs/Enemies/Boss" into "content/Prefabs/Enemies/Boss.json", the form in which
// problems name a file.
std::string FileOf(const std::string& contentPath) {
    return "content/" + contentPath + ".json";
}

// The content paths of every template file, sorted ("Prefabs/Enemies/Boss").
std::vector<std::string> TemplatePaths() {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    const fs::path root = engine::ContentRoot();
    std::error_code ec;
    // Both the constructor and increment report through `ec`, so a missing template folder gives
    // an empty list instead of an exception.
    for (fs::recursive_directory_iterator it(root / kTemplateFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            paths.push_back(fs::relative(it->path(), root).replace_extension().generic_string());
    }
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A load error comes as a whole line already naming file, object and field.
ContentProblem LoadError(const std::string& line) {
    // The empty file name makes ContentProblem::Line return the text unchanged.
    return {"", "", "", "", line};
}

// Collects the problems; the loader's error lines, which it logs, count among them.
class Checker {
public:
    ContentProblems problems;

    Checker() {
        // The sink holds `this`, so the checker must stay at one address, which is why copying is
        // deleted below. Lines under Error level are dropped.
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                _errors.emplace_back(line);
        });
    }
    // Puts the earlier sink back, so no later log line reaches a destroyed checker.
    ~Checker() { engine::Log::SetSink(std::move(_previousSink)); }
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    void CheckTemplates() {
        for (const std::string& path : TemplatePaths()) {
            _errors.clear();
            engine::GameObject* root = engine::Resources::Load(path);
            for (const std::string& line : _errors)
                problems.push_back(LoadError(line));
            // A template that did not load has no tree to walk; its logged lines are its report.
            if (root)
                CheckFieldRules(*root, FileOf(path), root->Name(), problems, &_origins);
        }
    }

    void CheckScenes() {
        std::string error;
        auto source = engine::ContentSceneSource::FromBuildFile(error);
        if (!source) {
            problems.push_back(LoadError(error));
            return;
        }
        // With 12 scenes of which 2 come before the levels this is 10. A build shorter than those
        // leading scenes gives a negative count, shown as 0 in the message.
        const int levels = source->Count() - LevelLoader::ScenesBeforeLevels();
        if (levels <= LevelLoader::DontRepeatLevels())
            problems.push_back(
                {kBuildFile, "", "", "",
                 "needs more than " + std::to_string(LevelLoader::DontRepeatLevels()) +
                     " level scenes to cycle through, has " + std::to_string(std::max(levels, 0))});
        for (int i = 0; i < source->Count(); ++i)
            CheckScene(*source, i);
    }

private:
    // A template's fault is told once, at its own file; a file that writes a bad value over it
    // answers for that itself.
    engine::TemplateOrigins _origins;
    std::vector<std::string> _errors;
    engine::Log::Sink _previousSink;

    void CheckScene(engine::ContentSceneSource& source, int buildIndex) {
        const std::string file = FileOf(source.Path(buildIndex));
        engine::Scene scene(source.Name(buildIndex), buildIndex);
        std::string error;
        _errors.clear();
        // A scene that fails to build is reported by its error alone, and its partial tree is not
        // checked.
        if (!source.Build(buildIndex, scene, error)) {
            problems.push_back(LoadError(error));
            return;
        }
        for (const std::string& line : _errors)
            problems.push_back(LoadError(line));
        for (const auto& root : scene.Roots())
            CheckFieldRules(*root, file, root->Name(), problems, &_origins);
        if (buildIndex >= LevelLoader::ScenesBeforeLevels())
            CheckLevel(scene, file, problems);
    }
};

}  // namespace

ContentProblems CheckAllContent() {
    engine::Runtime runtime;
    // Declared after the runtime and so destroyed before it; the log sink is still the checker's
    // during Shutdown.
    Checker checker;
    checker.CheckTemplates();
    checker.CheckScenes();
    runtime.Shutdown();
    return std::move(checker.problems);
}

int CheckContent() {
    const ContentProblems problems = CheckAllContent();
    for (const ContentProblem& problem : problems)
        std::printf("%s\n", problem.Line().c_str());
    std::printf("content check: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? kExitOk : kExitContentError;
}
