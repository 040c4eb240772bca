/*
 * Loads animator controllers from the content folder and evaluates the live animators once per
 * AfterUpdate. Load keeps its results by path, so animators naming the same path share one
 * read-only controller. Animators enter the list through Add and leave it during the walk, when
 * they are gone or inactive; their `_listed` flag has to agree with the list.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/anim/Animator.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".json";

// Content paths are relative names joined by single '/', like every other content path.
bool IsContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    // Takes one part per turn. "npc/guard" gives "npc" and "guard" and passes, while "a//b" and
    // "a/" fail on an empty part.
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        path.remove_prefix(slash + 1);
    }
}

// Compares whole path components, so /data/content2 does not count as inside /data/content. Both
// paths must be canonical, or links and ".." would defeat the comparison.
bool Inside(const fs::path& file, const fs::path& root) {
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    const std::string name = "Animator controller '" + CutForMessage(path) + "'";
    if (!IsContentPath(path)) {
        error = name + ": not a content path inside the content folder";
        return false;
    }
    std::error_code ec;
    // canonical fails on a path that does not exist, so `ec` also reports a missing file.
    const fs::path root = fs::canonical(ContentRoot(), ec);
    fs::path file;
    if (!ec)
        file = fs::canonical(root / (path + std::string(kExtension)), ec);
    if (ec) {
        error = name + ": no file content/" + CutForMessage(path) + std::string(kExtension);
        return false;
    }
    // A symbolic link inside the content folder may not lead out of it.
    if (!Inside(file, root)) {
        error = name + ": the path leaves the content folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // A folder whose name ends in .json gets this far, so the file type is tested as well as the
    // stream.
    if (!fs::is_regular_file(file, ec) || !in) {
        error = name + ": cannot read " + file.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}

std::shared_ptr<const AnimatorController> LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error))
        return nullptr;
    return AnimatorController::Parse(text, "content/" + path + std::string(kExtension), error);
}

// Initialising this constant registers the factory before any runtime asks for its systems.
const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<AnimatorSystem>()); });

}  // namespace

AnimatorSystem& AnimatorSystem::Current() {
    auto* system = Runtime::Current().FindSystem<AnimatorSystem>();
    assert(system && "the animator system registers itself with every runtime");
    return *system;
}

std::shared_ptr<const AnimatorController> AnimatorSystem::Load(const std::string& path) {
    // A hit may be a null pointer, kept from an earlier failure; callers must handle null.
    auto it = _controllers.find(path);
    if (it != _controllers.end())
        return it->second;
    std::string error;
    auto controller = LoadFile(path, error);
    if (!controller)
        Log::Error(error);
    // A failed path is kept too, so its error is reported once rather than per animator.
    _controllers.emplace(path, controller);
    return controller;
}

// True the first time a key is given and false after that, since insert reports whether the key
// was new.
bool AnimatorSystem::FirstWarning(const std::string& key) {
    return _warned.insert(key).second;
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator._listed)
        return;
    animator._listed = true;
    // The list holds ids rather than pointers, so an animator destroyed in the meantime is found
    // missing instead of being followed.
    _animators.push_back(animator.Id());
}

void AnimatorSystem::AfterUpdate() {
    // Animators that go live during this walk (an event handler showing an object) start
    // next frame.
    const size_t count = _animators.size();
    bool anyDropped = false;
    // Walks by index because Evaluate may lead to Add, and a growing vector would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        auto* animator = static_cast<Animator*>(ObjectRegistry::Find(_animators[i]));
        if (animator && animator->IsActiveAndEnabled()) {
            animator->Evaluate();
            continue;
        }
        // Cleared so that Add accepts the animator again when it comes back.
        if (animator)
            animator->_listed = false;
        // The slot is blanked, not erased, to keep the remaining indexes and `count` valid; the
        // blanks are removed after the walk.
        _animators[i] = {};
        anyDropped = true;
    }
    if (anyDropped)
        std::erase_if(_animators, [](ObjectId id) { return !id; });
}

}  // namespace engine
