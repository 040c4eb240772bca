#pragma once
// ContentProblem: one fault the content check found, named the way the content loader names its
// errors: file, object path, component and field.
#include <string>
#include <vector>

struct ContentProblem {
    std::string file;       // "content/Scenes/level_01.json"; empty: `text` names its place
    std::string object;     // "Fight Zones/Fight Zone 1/Enemy 3"; empty: the file as a whole
    std::string component;  // empty: the object as a whole
    std::string field;      // empty: the component as a whole
    std::string text;       // what is wrong

    // content/Scenes/level_01.json: object "Path/Point 3", component PathPoint, field
    // "_randomRadius": 0 is not above 0
    std::string Line() const;
};

using ContentProblems = std::vector<ContentProblem>;
