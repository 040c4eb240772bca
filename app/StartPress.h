#pragma once
// Presses the raid's start button on the player's behalf, for scripted runs.

// Clicks the scene's start button (the active Button bound to an "OnStart_BtnClick" handler); a
// scene without one has its raid started directly. Returns false when the scene has no raid.
bool PressStart();
