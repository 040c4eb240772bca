/*
 * Builds the closing part of the help text and the scene list that an unknown --scene name is
 * answered with. HelpText joins the usage text with three sections made afresh on each call. The
 * scene and key sections gather their words in a vector and pass them to Wrapped for line
 * breaking, while the exit codes get a line each. Nothing is kept between calls.
 */
#include "app/HelpText.h"

#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/content/ContentSceneSource.h"
#include "game/core/KeySave.h"

namespace {

// Keys of the progress a player may set; "defender" is kept by no one.
const std::string* const kPlayerKeys[] = {
    &KeySave::level,
    &KeySave::money,
    &KeySave::gears,
    &KeySave::minigunWear,
    &KeySave::helicopterLevel,
    &KeySave::helicopterUpgradeLeftPrice,
    &KeySave::aliveSoldiers,
    &KeySave::campSoldierBaseUnlockLeftPrice,
    &KeySave::campSoldierUnlockLeftPrice,
    &KeySave::aliveCollectors,
    &KeySave::campCollectorBaseUnlockLeftPrice,
    &KeySave::campCollectorUnlockLeftPrice,
    &KeySave::dumpWorkers,
    &KeySave::dumpGearsInStorage,
    &KeySave::campDumpUnlockLeftPrice,
    &KeySave::campDumpWorkerUnlockLeftPrice,
};
const char* const kTutorialKeys[] = {"tutorialMinigunRepair", "tutorialCopRecruited"};

constexpr size_t kHelpWidth = 78;
constexpr const char* kIndent = "  ";

// `words` after `heading`, wrapped at kHelpWidth with each line indented.
std::string Wrapped(const std::string& heading, const std::vector<std::string>& words) {
    std::string text = heading + "\n";
    std::string line = kIndent;
    for (const std::string& word : words) {
        // A line longer than the two-character indent already holds a word, so an overlong word
        // gets its own line and never leaves a blank one before it. The 1 is the joining space:
        // after 70 characters a 7-letter word still fits (78), an 8-letter one wraps.
        if (line.size() > 2 && line.size() + word.size() + 1 > kHelpWidth) {
            text += line + "\n";
            line = kIndent;
        }
        line += (line.size() > 2 ? " " : "") + word;
    }
    return text + line + "\n";
}

std::string Scenes() {
    std::string error;
    auto source = engine::ContentSceneSource::FromBuildFile(error);
    // A build without readable scenes only changes this section, so the rest of the help still
    // prints.
    if (!source)
        return "Scenes (--scene NAME or INDEX): none found; " + error + "\n";
    std::vector<std::string> names;
    for (int i = 0; i < source->Count(); ++i)
        names.push_back(std::to_string(i) + "=" + source->Name(i));
    return Wrapped("Scenes (--scene NAME or INDEX):", names);
}

std::string Keys() {
    std::vector<std::string> keys;
    // The strings are read through their pointers only now, so the table does not depend on their
    // being constructed first.
    for (const std::string* key : kPlayerKeys)
        keys.push_back(*key);
    for (const char* key : kTutorialKeys)
        keys.emplace_back(key);
    return Wrapped("Saved keys (--set-pref KEY=VALUE, 32-bit integers):", keys);
}

std::string ExitCodes() {
    std::string text = "Exit codes:\n";
    for (const ExitStatus& status : kExitStatuses)
        text += "  " + std::to_string(status.code) + "  " + status.meaning + "\n";
    return text;
}

}  // namespace

std::string SceneList(const engine::SceneSource& scenes) {
    std::string list;
    for (int i = 0; i < scenes.Count(); ++i)
        list += (i ? ", " : "") + scenes.Name(i);
    return list;
}

std::string HelpText() {
    return UsageText() + "\n" + Scenes() + "\n" + Keys() + "\n" + ExitCodes();
}
