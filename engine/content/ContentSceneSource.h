#pragma once
// ContentSceneSource: the game's scenes in build order, from content/build.json:
//
//   {"scenes": ["Scenes/launch", "Scenes/camp", "Scenes/level_01"]}
//
// Index 0 is the launch scene. A scene's name is its file stem ("level_01").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class ContentSceneSource final : public SceneSource {
public:
    // Reads build.json under the content root. Null with one message when it is missing,
    // malformed or lists no scene.
    static std::unique_ptr<ContentSceneSource> FromBuildFile(std::string& error);

    // Content paths of scene files, in build order.
    explicit ContentSceneSource(std::vector<std::string> scenes);

    int Count() const override { return static_cast<int>(_scenes.size()); }
    std::string Name(int buildIndex) const override;
    // The content path of the scene file ("Scenes/level_01"); empty for no such index.
    std::string Path(int buildIndex) const;
    // Loads the scene file without making the scene live.
    bool Build(int buildIndex, Scene& scene, std::string& error) override;

private:
    std::vector<std::string> _scenes;
};

}  // namespace engine
