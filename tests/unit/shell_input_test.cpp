// The window procedure's input rows, the polled key states and LastKey.
#include <string>

#include "engine/elDraw.h"
#include "support/shell_fixture.h"

namespace {

using KeyInput = ShellTest;

// One polled frame of a key: its down bit, whether a screen transition runs,
// and the state the poll must give.
struct Poll {
    // Each poll first sets VkLeft's down bit, then sets TransitionStep to 5 to stand for a running
    // transition or 0 for none, then calls TrackKeyState.
    bool down;
    bool transition;
    int expected;
};

struct KeySequence {
    const char* name;
    std::vector<Poll> polls;
};

// The state starts at 0 for each sequence and is updated in place by TrackKeyState. Each sequence
// ends with the key released and no transition, so the next one begins from up.
void RunSequences(const std::vector<KeySequence>& sequences) {
    for (const KeySequence& seq : sequences) {
        int state = 0;
        for (size_t i = 0; i < seq.polls.size(); ++i) {
            const Poll& p = seq.polls[i];
            if (p.down)
                pf::headless::PressKey(pf::VkLeft);
            else
                pf::headless::ReleaseKey(pf::VkLeft);
            TransitionStep = p.transition ? 5 : 0;
            elSystem::TrackKeyState(pf::VkLeft, &state);
            EXPECT_EQ(state, p.expected) << seq.name << ", poll " << i;
        }
        pf::headless::ReleaseKey(pf::VkLeft);
        TransitionStep = 0;
    }
}

TEST_F(KeyInput, KeyStateFollowsItsProtocol) {
    // The states are: 1 on the first down poll, 3 while held, 2 on the first up poll after being
    // down, then 0. A key down again right after a 2 reads 3, not 1, as the "pressed again" and
    // "tapped" rows show.
    RunSequences({
        {"held", {{true, false, 1}, {true, false, 3}, {true, false, 3}, {true, false, 3}}},
        {"released", {{true, false, 1}, {true, false, 3}, {false, false, 2}, {false, false, 0}, {false, false, 0}}},
        {"pressed again after release", {{true, false, 1}, {true, false, 3}, {false, false, 2}, {true, false, 3}}},
        {"tapped between polls", {{true, false, 1}, {false, false, 2}, {true, false, 3}, {false, false, 2}}},
        {"never pressed", {{false, false, 0}, {false, false, 0}}},
    });
}

TEST_F(KeyInput, KeyStateReadsUpDuringAScreenTransition) {
    // During a transition every poll reads 0 whatever the key does. A key still down afterwards
    // starts again at 1, as a fresh press.
    RunSequences({
        {"held through a transition",
         {{true, false, 1}, {true, true, 0}, {true, true, 0}, {true, false, 1}, {true, false, 3}}},
        {"released during a transition", {{true, false, 1}, {false, true, 0}, {false, false, 0}}},
        {"pressed during a transition", {{false, false, 0}, {true, true, 0}, {true, false, 1}}},
    });
}

TEST_F(KeyInput, LastKeyIsClearedOnlyByTheReleaseOfThatKey) {
    // The handler stores every pressed key. Releasing another key leaves LastKey alone; only the
    // release of the key it holds clears it to 0.
    KeyCommandHandler = [](int key) { LastKey = key; };   // as the game's key commands keep it
    pf::headless::PressKey('A');
    pf::headless::PressKey('B');
    HandleMessages();
    EXPECT_EQ(LastKey, 'B');
    pf::headless::ReleaseKey('A');
    HandleMessages();
    EXPECT_EQ(LastKey, 'B');
    pf::headless::PressKey('B');              // auto-repeat of the held key
    HandleMessages();
    EXPECT_EQ(LastKey, 'B');
    pf::headless::ReleaseKey('B');
    HandleMessages();
    EXPECT_EQ(LastKey, 0);
}

TEST_F(KeyInput, AltF4AndOtherSystemKeysDoNothing) {
    int commands = 0;
    // The lambda captures nothing, so it reaches the local counter through a static pointer set
    // just before.
    static int* seen;
    seen = &commands;
    KeyCommandHandler = [](int) { ++*seen; };
    pf::headless::PressKey(pf::VkMenu);
    pf::headless::PressKey(pf::VkF4);
    pf::headless::ReleaseKey(pf::VkF4);
    pf::headless::ReleaseKey(pf::VkMenu);
    pf::headless::PressKey(pf::VkF10);
    pf::headless::ReleaseKey(pf::VkF10);
    // Alt+F4 and F10 produce no key command and no quit: HandleMessages returns false, the window
    // stays open and CloseState stays 0.
    EXPECT_FALSE(HandleMessages());
    EXPECT_TRUE(pf::headless::WindowOpen());
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(CloseState, 0);
}

TEST_F(KeyInput, MouseRowsKeepPositionAndHeldButtons) {
    pf::headless::MoveMouse(123, 456);
    HandleMessages();
    EXPECT_EQ(MouseX, 123);
    EXPECT_EQ(MouseY, 456);
    // Button 0 is the left button and 1 the right. Their held flags are set and cleared
    // independently.
    pf::headless::PressButton(0);
    pf::headless::PressButton(1);
    HandleMessages();
    EXPECT_EQ(MouseLeftHeld, 1);
    EXPECT_EQ(MouseRightHeld, 1);
    pf::headless::ReleaseButton(1);
    HandleMessages();
    EXPECT_EQ(MouseLeftHeld, 1);
    EXPECT_EQ(MouseRightHeld, 0);
    pf::headless::ReleaseButton(0);
    HandleMessages();
    EXPECT_EQ(MouseLeftHeld, 0);
}

TEST_F(KeyInput, SecondPressOfADoubleClickIsNotHeld) {
    pf::headless::PressButton(0);
    pf::headless::ReleaseButton(0);
    HandleMessages();
    // The second press arrives as a double click and sets no held flag.
    pf::PostMessage(MainWindow, pf::MsgLButtonDblClk, 0, 0);
    HandleMessages();
    EXPECT_EQ(MouseLeftHeld, 0);
    pf::headless::DoubleClick(1);
    HandleMessages();
    EXPECT_EQ(MouseRightHeld, 0);
}

TEST_F(KeyInput, MoveKeepsTheSignedClientOrigin) {
    // A negative x must come back as -20, not as a large unsigned word.
    pf::headless::MoveWindow(-20, 300);
    HandleMessages();
    EXPECT_EQ(WindowOrigin[0], -20);
    EXPECT_EQ(WindowOrigin[1], 300);
}

TEST_F(KeyInput, ScreenSaverIsRefusedWhileOtherCommandsGoOn) {
    // Even with low bits set (ScScreenSave | 2), the screen-saver command is refused: the
    // procedure returns 0 and the window stays open.
    EXPECT_EQ(elSystem::WindowProc(MainWindow, pf::MsgSysCommand, pf::ScScreenSave | 2, 0), 0);
    EXPECT_TRUE(pf::headless::WindowOpen());
    // ScClose goes to default handling, so the next HandleMessages reports a quit, the window
    // closes and shutdown runs once.
    elSystem::WindowProc(MainWindow, pf::MsgSysCommand, pf::ScClose, 0);   // the default closes
    EXPECT_TRUE(HandleMessages());
    EXPECT_FALSE(pf::headless::WindowOpen());
    EXPECT_EQ(ShutdownDone, 1);
}

TEST_F(KeyInput, CursorIsKeptOffTheFullScreenPicture) {
    // In full-screen builds, MsgSetCursor is answered with 1 and the cursor stays hidden; window
    // builds return 0 and leave it visible and unconfined.
    const intptr_t result = elSystem::WindowProc(MainWindow, pf::MsgSetCursor, 0, 0);
    if (BuildFullScreen) {
        EXPECT_EQ(result, 1);
        EXPECT_FALSE(pf::headless::CursorVisible());
        EXPECT_TRUE(pf::headless::CursorConfined());   // by the wait set-up
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(pf::headless::CursorVisible());
        EXPECT_FALSE(pf::headless::CursorConfined());
    }
}

TEST_F(KeyInput, MusicNoticeWithoutOpenMusicChangesNothing) {
    // With no music open, both success and aborted notices return 0 and change nothing.
    EXPECT_EQ(elSystem::WindowProc(MainWindow, pf::MsgMciNotify, pf::MciNotifySuccessful, 1), 0);
    EXPECT_EQ(elSystem::WindowProc(MainWindow, pf::MsgMciNotify, pf::MciNotifyAborted, 1), 0);
    EXPECT_TRUE(pf::headless::WindowOpen());
}

}  // namespace
