#pragma once
// --check-content: loads every scene of the build and every template under content/Prefabs,
// checks each one's fields against their rules and each level scene against what a level needs,
// and prints one line per problem (file, object, component, field), then a summary line.
#include "app/ContentProblem.h"

// Every problem of the content under the current content root.
ContentProblems CheckAllContent();
// Prints the problems of CheckAllContent and returns the exit code: 0 when there are none.
int CheckContent();
