// Scene 4: the ending, played once the stage-two boss has been destroyed, and
// its ranking table.
#pragma once

#include <cstdint>

constexpr int RankingRows = 7;

// Rebuilt from the fixed values on every DrawRanking; the high score takes the
// first row it reaches.
extern int32_t RankingTable[RankingRows];

// The closing lines, Shift-JIS: one DrawTextLine each, 20 pixels apart.
constexpr int EndingLineCount = 7;
extern const char* const EndingLines[EndingLineCount];

// Scene 4: live play under the banner, the ranking, the closing lines and the
// two pictures, each in its stretch of the distance clock; then the title.
void UpdateEndingScene();
// The title of the table, then row numbers and nine-digit values.
void DrawRanking();
// One line of Shift-JIS text, white on a dark-blue band.
void DrawTextLine(int x, int y, const char* text);
