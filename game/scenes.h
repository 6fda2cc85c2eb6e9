// The game's small state machine around play: the title scene, the key
// commands of the window procedure, the continue prompt with its answer, the
// stage-end check, and the star field behind the play.
#pragma once

#include <cstdint>

// Windows virtual-key codes of the keys the commands and the title read.
namespace Key {
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int K = 75;
constexpr int M = 77;
constexpr int O = 79;
constexpr int S = 83;
constexpr int T = 84;
constexpr int Y = 89;
}  // namespace Key

// Scene numbers of CurrentScene.
namespace Scene {
constexpr int Title = 1;
constexpr int StageOne = 2;
constexpr int StageTwo = 3;
constexpr int Ending = 4;
}  // namespace Scene

// Screen-transition lengths, in presented frames.
constexpr int TitleToStageSteps = 26;
constexpr int StageToStageSteps = 30;
constexpr int EndingSteps = 60;

// Scene 1: draws the title, presents it, then acts on LastKey (Enter starts a
// game under a 26-step dissolve; M, K and O pick the control and invincibility).
void UpdateTitleScene();

// Every key-down message of the window, auto-repeats included: remembers the
// key in LastKey and runs the commands Esc (quit), S (pause) and T (title).
void HandleKeyCommand(int virtualKey);

// Once per stage frame, after the score panel: when the energy has run out,
// draws the prompt into this frame and holds the stage.
void ShowContinuePrompt();

// Tested by a paused stage frame: Y at the prompt resumes the stage with
// fresh energy and a zero score.
void CheckContinueAnswer();

// The last step of every stage frame: the expired quit wait selects the title.
void CheckStageEnd();

// Lays the picture just presented under the next `steps` presents, where it
// dissolves row by row. Called by the code that changes the scene, after the
// present (title, ending) or in the middle of a frame (a boss's end).
void StartScreenTransition(int steps);

// Draws and moves the 100 stars; a star that leaves the bottom comes back above
// the top with a new look, column and a speed of speedBase + rand() % speedRange.
void UpdateStarField(int speedRange, int speedBase);

// Hands the shell the game's start-up, its scene functions and its key
// commands. The program calls it before WinMain; scene tests call it too, so
// they run the same wiring.
void ConnectGameToShell();
