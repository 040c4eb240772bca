#pragma once
// LevelCheck: what a level scene needs before it can be played: one Game, one GameBalance and one
// Particles; one CiviliansPath with points, and its finish; a collector to lead the column; and a
// navigation mesh on which the column can walk from its start through every point to the finish.
//
// The scene is checked as loaded, before it goes live: nothing has run, so barriers and cars
// (obstacles that the column breaks on the way) do not cut the mesh yet.
#include <string>

#include "app/ContentProblem.h"
#include "engine/core/Scene.h"

// Appends the scene's problems; `file` names it in the lines. Builds the scene's navigation mesh
// in the current runtime.
void CheckLevel(const engine::Scene& scene, const std::string& file, ContentProblems& out);
