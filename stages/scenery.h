// The stage scenes and their scrolling scenery.
#pragma once

// Scene 2 and scene 3 of the frame loop.
void UpdateStageOneScene();
void UpdateStageTwoScene();

// The five background strips. Each is a column of 360 x 480 tiles of one
// picture, drawn colour-keyed so that the black of a nearer strip shows the
// strips behind it.
enum class BackStripId : int { Strip1, Strip2, Strip3, Strip4, Strip8 };

// Draws and moves every tile of one strip; the one routine serves the whole
// family, each strip's constants coming from a table.
void ScrollBackground(BackStripId strip);

// Pixels per second that a strip moves by at the given stage distance. Speed
// windows include both their ends, so on a boundary both speeds add up; a
// negative distance moves nothing.
float BackStripSpeed(BackStripId strip, float distance);

// Draws and moves stage one's scenery picture: it stands until distance 140,
// slides out of the field and is parked for the rest of the game.
void UpdateScenerySprite();
