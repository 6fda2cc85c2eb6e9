// elSystem: application shell state, window procedure, input state, error box,
// wait slots and shutdown.
#pragma once

#include <cstdint>
#include "build_config.h"

// Shell state (one instance each).
extern int32_t CurrentScene;     // 0 none, 1 title, 2 stage 1, 3 stage 2, 4 ending
extern int32_t PreviousScene;    // 0 makes the next frame the first of its scene
extern int32_t SceneChanged;     // 1 during the first frame of a scene
extern float FrameSeconds;       // duration of the previous frame
extern uint32_t LastFrameTime;
extern int32_t AppActive;
extern int32_t FullScreen;
extern int32_t WindowOptions;
extern int32_t CursorShown;
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

extern void* MainWindow;         // the one window (null before it exists and after it is destroyed)
extern void* InstanceHandle;
extern int32_t InstanceMutex;    // 1 while the single-instance lock is held

// Pacer state (builds with the pacing option).
extern int32_t PacingEnabled;
extern int32_t PacerUsesCounter;
extern int32_t PacerUsesTimeGetTime;
extern int64_t FramePeriod;      // counter units per frame
extern int64_t LastFrameCount;
extern uint32_t PacerLastTick;

// Input state kept by the window procedure.
extern int32_t LastKey;
extern int32_t MouseX, MouseY;
extern int32_t MouseLeftHeld, MouseRightHeld;
extern int32_t SysKeyMode;
extern int32_t WindowOrigin[2];

extern int32_t ImeEnabled;       // last flag given to elSystem::EnableIme

// Wait slots 1 to 10 (index 0 unused); UnarmedWait marks a slot never armed.
constexpr uint32_t UnarmedWait = 999999999u;
extern uint32_t WaitTimers[11];

// Shutdown state.
extern int32_t CloseState;       // 0 running, 1 closing on request, 2 shut down
extern int32_t ShutdownDone;

constexpr const char* WindowTitle = "VORNAKESTRIL";

// The program's entry: start-up, then the message loop. Returns the exit code
// (0, or 1 when no display could be opened).
int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);

namespace elSystem {

void Initialize();

// One pass of the message loop, and what it did. Tests drive the loop with it.
enum class LoopPass { Quit, Message, Waited, NotDue, Frame };
LoopPass RunLoopPass();
int QuitCode();                  // exit code carried by the quit message
int CheckSingleInstance(const char* title);
void ResetFrameClock();
void EnableIme(int flag);
const char* GetProgramFolder();
// printf-style into a caller buffer of 256 (long) or 32 (short) bytes, always
// terminated. Returns the characters stored (without the terminator); -1 when
// the text did not fit (it is stored cut) or the format was bad ("" stored).
constexpr int LongTextSize = 256;
constexpr int ShortTextSize = 32;
int FormatLongText(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
int FormatShortText(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

intptr_t WindowProc(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void TrackKeyState(int virtualKey, int* keyState);
void ClearKeyState();
void SetSysKeyMode(int mode);
void SetActive(int flag);
void ClipCursorRect(int left, int top, int right, int bottom);
void ClipCursorToWindow();
void UnclipCursor();
void ReleaseCursor();

int ReportError(const char* operation, const char* message);  // Shift-JIS texts
void Beep();
int InitWaits();
int SetWait(int slot, uint32_t milliseconds);
int CheckWait(int slot);
int Shutdown();

// Frame pacing (builds with the pacing option).
void InitTimerResolution();
int SetFrameRate(int fps);
int WaitFrame();
void RestoreTimerResolution();

// Services the game asks of the shell outside the window procedure: the quit
// message of the Esc command, and the short sleep after a title or ending frame.
void PostQuit(int exitCode);
void SleepMs(uint32_t milliseconds);

}  // namespace elSystem

// Scene functions called by the frame loop (index 1 to 4) and the start-up hook;
// the program fills them in before WinMain runs its loop.
using SceneFunction = void (*)();
extern SceneFunction SceneFunctions[5];
extern SceneFunction StartupFunction;   // LoadAssets

// Key command hook of the window procedure (HandleKeyCommand of the game).
using KeyCommandFunction = void (*)(int virtualKey);
extern KeyCommandFunction KeyCommandHandler;
