// The title, the key commands, the pause and the continue prompt, played
// through whole frames.
#include "platform/dsound.h"
#include "platform/headless/headless_audio.h"
#include "platform/text.h"
#include "scene_fixture.h"

namespace {

// What the title function saw when it ran.
int TitleFrames = 0;
int TitleSawSceneChanged = -1;

void SpyTitle() {
    ++TitleFrames;
    TitleSawSceneChanged = SceneChanged;
    UpdateTitleScene();
}

class TitleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TitleFrames = 0;
        TitleSawSceneChanged = -1;
        SceneFunctions[Scene::Title] = &SpyTitle;
    }
};

// The loop below counts lit pixels outside the 360x480 picture rectangle, so a picture drawn in
// the wrong place or leftovers from earlier drawing would show up there.
TEST_F(TitleTest, FirstFrameShowsTheTitlePictureInTheFieldAndBlackAround) {
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(TitleFrames, 1);
    EXPECT_EQ(TitleSawSceneChanged, 1);
    EXPECT_EQ(pf::headless::PresentCount(), 1);

    // Without this guard, a picture that failed to load would be all black, and the mismatch check
    // next would pass against an all-black frame.
    ASSERT_GT(NonBlackPixels(Asset::TITLEC, 360, 480), 1000) << "the title picture did not load";
    EXPECT_EQ(PresentedMismatches(Asset::TITLEC, FieldOffsetX, CentreShiftY, 360, 480), 0);
    int lit = 0;
    for (int y = 0; y < BuildScreenHeight; ++y)
        for (int x = 0; x < BuildScreenWidth; ++x) {
            const bool inPicture = x >= FieldOffsetX && x < FieldOffsetX + 360 && y >= CentreShiftY &&
                                   y < CentreShiftY + 480;
            if (!inPicture) lit += pf::headless::LastFramePixel(x, y) != 0;
        }
    EXPECT_EQ(lit, 0) << "pixels outside the title picture are not black";

    // On the second title frame SpyTitle must see SceneChanged as 0. The flag is set only on the
    // frame the title is entered.
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(TitleSawSceneChanged, 0);
}

TEST_F(TitleTest, HeldEnterStartsExactlyOneGameUnderTheDissolve) {
    ASSERT_TRUE(RunFrame());
    pf::headless::PressKey(Key::Enter);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(CurrentScene, Scene::StageOne);
    // The title consumes Enter, so LastKey reads 0 once the stage has been chosen.
    EXPECT_EQ(LastKey, 0);
    EXPECT_EQ(TransitionStyle, 3);
    // The dissolve starts at its full count of TitleToStageSteps and moves by TransitionDirection,
    // which is -1, once per frame. The loop below checks each of those steps.
    EXPECT_EQ(TransitionBands, TitleToStageSteps);
    EXPECT_EQ(TransitionStep, TitleToStageSteps);
    EXPECT_EQ(TransitionDirection, -1);

    // Enter stays held and keeps repeating through the whole dissolve.
    int enterState = 0;
    float lastDistance = -1.0f;
    // Each pass presses Enter again, as an auto-repeat would. StageDistance must keep rising,
    // because a second game would start from a reset distance. TransitionStep falls from
    // TitleToStageSteps - 1 down to 0.
    for (int step = TitleToStageSteps; step >= 1; --step) {
        pf::headless::PressKey(Key::Enter);   // an auto-repeat
        ASSERT_TRUE(RunFrame());
        EXPECT_EQ(CurrentScene, Scene::StageOne);
        EXPECT_GT(StageDistance, lastDistance) << "a second game started";
        lastDistance = StageDistance;
        EXPECT_EQ(TransitionStep, step - 1);
        // Keys are checked only while the dissolve still runs, when they must read up. On its last
        // frame the step is 0, and that state is checked after the loop.
        if (TransitionStep != 0) {
            elSystem::TrackKeyState(Key::Enter, &enterState);
            EXPECT_EQ(enterState, 0) << "keys must read up during the dissolve";
        }
    }
    // The title ran twice, on the first frame and on the Enter frame. The stage ran once per
    // dissolve step, so StageFrame equals TitleToStageSteps.
    EXPECT_EQ(TitleFrames, 2);
    EXPECT_EQ(StageFrame, TitleToStageSteps);
    elSystem::TrackKeyState(Key::Enter, &enterState);
    EXPECT_EQ(enterState, 1) << "a key held through the dissolve reads pressed after it";
}

// M, K and O on the title in various orders; the choice the game starts with.
TEST_F(TitleTest, ModeKeysHoldUntilTheNextTitle) {
    struct Case {
        const char* keys;
        int mouse, keyboard, invincible;
    };
    // Each case gives the keys, each held for one frame in order, then the expected mouse,
    // keyboard and invincible flags. Between M and K the later key wins. Cases "OT", "MOT" and
    // "OTO" show that T drops the choices made before it, since only an O after the T survives.
    const Case cases[] = {
        {"", 0, 1, 0},   {"M", 1, 0, 0},   {"MK", 0, 1, 0},  {"KM", 1, 0, 0},
        {"O", 0, 1, 1},  {"OM", 1, 0, 1},  {"OT", 0, 1, 0},  {"MOT", 0, 1, 0},
        {"OTO", 0, 1, 1},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The first case uses the title the fixture starts with. Each later case restarts, so no
        // flags carry over from the case before.
        if (!first) Restart();
        first = false;
        ASSERT_TRUE(RunFrame());
        for (const char* k = c.keys; *k; ++k) {
            ASSERT_TRUE(HoldForFrame(*k));
            // T is left out of the LastKey check because the title is not expected to consume it.
            if (*k != 'T') {
                EXPECT_EQ(LastKey, 0) << "the title consumes " << *k;
            }
        }
        ASSERT_TRUE(HoldForFrame(Key::Enter));
        ASSERT_EQ(CurrentScene, Scene::StageOne);
        // Three stage frames in, the choice made on the title must still hold.
        RunFrames(3);
        EXPECT_EQ(MouseControl, c.mouse);
        EXPECT_EQ(KeyboardControl, c.keyboard);
        EXPECT_EQ(Invincible, c.invincible);
    }
}

TEST_F(TitleTest, ReturningToTheTitleUndoesTheModes) {
    ASSERT_TRUE(RunFrame());
    ASSERT_TRUE(HoldForFrame(Key::M));
    ASSERT_TRUE(HoldForFrame(Key::O));
    ASSERT_EQ(MouseControl, 1);
    ASSERT_EQ(Invincible, 1);
    // PreviousScene 0 makes the next frame an entry into the title, with SceneChanged at 1. That
    // entry resets the modes to keyboard control and mortal play.
    PreviousScene = 0;   // a fresh entry into the title
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(TitleSawSceneChanged, 1);
    EXPECT_EQ(MouseControl, 0);
    EXPECT_EQ(KeyboardControl, 1);
    EXPECT_EQ(Invincible, 0);
}

using StageCommandTest = SceneTest;

TEST_F(StageCommandTest, TFromAStageShowsTheTitleNextFrameWithoutMusicOrTransition) {
    StartGame();
    RunFrames(30);
    ASSERT_EQ(MidiOpen, 1) << "the stage music did not start";
    const float distance = StageDistance;
    Tap(Key::T);
    // The T command is acted on while its messages are handled, before any frame runs. The music
    // closes and the scene is already Title at this point.
    ASSERT_TRUE(DrainMessages());
    EXPECT_EQ(MidiOpen, 0);
    EXPECT_EQ(CurrentScene, Scene::Title);
    EXPECT_EQ(StageDistance, 0.0f) << "T starts a new game's state";
    // The distance was nonzero before T. That shows the 0 above is a reset, not a stage that never
    // moved.
    EXPECT_NE(distance, 0.0f);
    const int presents = pf::headless::PresentCount();
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(pf::headless::PresentCount(), presents + 1);
    // There is no dissolve: the step stays 0 and the very next present already shows the whole
    // title picture.
    EXPECT_EQ(TransitionStep, 0);
    EXPECT_EQ(PresentedMismatches(Asset::TITLEC, FieldOffsetX, CentreShiftY, 360, 480), 0);
}

TEST_F(StageCommandTest, TDuringTheDissolveLetsItRunOnOverTheTitle) {
    ASSERT_TRUE(RunFrame());
    ASSERT_TRUE(HoldForFrame(Key::Enter));
    RunFrames(5);
    // The step is taken mid-dissolve. After T the scene becomes the title, but the dissolve keeps
    // counting down from where it was.
    const int step = TransitionStep;
    ASSERT_GT(step, 0);
    Tap(Key::T);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(CurrentScene, Scene::Title);
    EXPECT_EQ(TransitionStep, step - 1);
}

TEST_F(StageCommandTest, SPausesWithoutPresentingAndResumesWhereItStopped) {
    StartGame();
    RunFrames(5);
    Tap(Key::S);
    ASSERT_TRUE(DrainMessages());
    ASSERT_EQ(Paused, 1);
    const int presents = pf::headless::PresentCount();
    const float distance = StageDistance;
    const int32_t frame = StageFrame;
    // While paused, 20 frames present nothing and leave both StageDistance and StageFrame
    // unchanged.
    RunFrames(20);
    EXPECT_EQ(pf::headless::PresentCount(), presents);
    EXPECT_EQ(StageDistance, distance);
    EXPECT_EQ(StageFrame, frame);

    Tap(Key::S);
    // One frame after the second S there is exactly one more present and StageFrame rises by
    // exactly one, so play resumes at the frame it stopped on.
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(Paused, 0);
    EXPECT_EQ(pf::headless::PresentCount(), presents + 1);
    EXPECT_GT(StageDistance, distance);
    EXPECT_EQ(StageFrame, frame + 1);
}

// A held S repeats its key-down; only the press toggles the pause.
TEST_F(StageCommandTest, HeldSTogglesThePauseOnce) {
    StartGame();
    pf::headless::PressKey(Key::S);
    // Seven repeats follow the first press, and only the first toggles the pause. After the
    // release, the first of the next two presses resumes and the second counts as a repeat.
    for (int i = 0; i < 7; ++i) pf::headless::PressKey(Key::S);   // auto-repeats
    ASSERT_TRUE(DrainMessages());
    EXPECT_EQ(Paused, 1);
    pf::headless::ReleaseKey(Key::S);
    pf::headless::PressKey(Key::S);
    pf::headless::PressKey(Key::S);
    ASSERT_TRUE(DrainMessages());
    EXPECT_EQ(Paused, 0);
    pf::headless::ReleaseKey(Key::S);

    // Another key pressed and released while S is held does not turn a later
    // press of S into a repeat.
    pf::headless::PressKey(Key::S);
    // S pressed first pauses, and the final Tap of S resumes, ending at 0. If the tap of Y had
    // made that final press count as a repeat, Paused would stay 1.
    Tap(Key::Y);
    pf::headless::ReleaseKey(Key::S);
    Tap(Key::S);
    ASSERT_TRUE(DrainMessages());
    EXPECT_EQ(Paused, 0);
}

TEST_F(StageCommandTest, FirstStageFrameRunsEvenWhenSWasPressedJustBefore) {
    ASSERT_TRUE(RunFrame());
    // Enter chooses the stage, and S arrives before the stage's first frame. That frame still
    // runs: it clears Paused, counts StageFrame 1 and opens the music.
    ASSERT_TRUE(HoldForFrame(Key::Enter));
    Tap(Key::S);
    ASSERT_TRUE(DrainMessages());
    ASSERT_EQ(Paused, 1);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(Paused, 0);
    EXPECT_EQ(StageFrame, 1);
    EXPECT_EQ(MidiOpen, 1);
}

TEST_F(StageCommandTest, ContinuePromptComesInTheFrameTheEnergyRunsOut) {
    StartGame();
    // A nonzero score here lets the continue be seen resetting Score to 0.
    Score = 12345;
    PlayerEnergy = 0;
    const int presents = pf::headless::PresentCount();
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(pf::headless::PresentCount(), presents + 1) << "the prompt frame is presented";
    EXPECT_EQ(ContinuePrompt, 1);
    EXPECT_EQ(Paused, 1);
    EXPECT_EQ(PlayerAlive, 0);
    ASSERT_GT(NonBlackPixels(Asset::CONTINU1, 200, 100), 100) << "the prompt picture did not load";
    pf::Surface* prompt = Picture(Asset::CONTINU1);
    int shown = 0, opaque = 0;
    // Every nonzero pixel of the 200x100 prompt picture must appear unchanged at (FieldOffsetX +
    // 80, 190); zero pixels are not counted. With FieldOffsetX 220 on the 800x600 screen, that
    // places the prompt at x 300.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = RawPixel(prompt, x, y);
            if (p == 0) continue;
            ++opaque;
            shown += pf::headless::LastFrameRawPixel(FieldOffsetX + 80 + x, 190 + y) == p;
        }
    EXPECT_EQ(shown, opaque) << "the prompt is drawn over everything at (300, 190)";

    // Held: nothing presented; S does nothing at the prompt.
    RunFrames(10);
    Tap(Key::S);
    RunFrames(2);
    // The total is still one present since the prompt frame. Neither held frames nor S present
    // anything, and S leaves both flags set.
    EXPECT_EQ(pf::headless::PresentCount(), presents + 1);
    EXPECT_EQ(Paused, 1);
    EXPECT_EQ(ContinuePrompt, 1);

    // Y held into the next frame answers the prompt. Energy is refilled to ContinueEnergy, the
    // score goes back to 0, and the ship is alive but in its dying state.
    pf::headless::PressKey(Key::Y);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(Paused, 0);
    EXPECT_EQ(ContinuePrompt, 0);
    EXPECT_EQ(PlayerEnergy, ContinueEnergy);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(PlayerDying, 1);
    EXPECT_EQ(LastKey, Key::Y) << "the answer leaves Y in LastKey";
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(pf::headless::PresentCount(), presents + 2) << "the stage runs again";
}

TEST_F(StageCommandTest, YMattersOnlyAtThePrompt) {
    StartGame();
    // Paused by S: Y does not resume.
    Tap(Key::S);
    // While paused by S, Y held for three frames does not resume play. Only a second S does.
    pf::headless::PressKey(Key::Y);
    RunFrames(3);
    EXPECT_EQ(Paused, 1);
    pf::headless::ReleaseKey(Key::Y);
    Tap(Key::S);
    ASSERT_TRUE(RunFrame());
    ASSERT_EQ(Paused, 0);

    // Y held before the prompt: the stage continues on the frame after it.
    pf::headless::PressKey(Key::Y);
    PlayerEnergy = 0;
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(ContinuePrompt, 1);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(ContinuePrompt, 0);
    EXPECT_EQ(PlayerEnergy, ContinueEnergy);
}

// What the running program holds, all of which Esc gives back.
struct Holding {
    const char* what;
    // Returns true while that resource is still open, and false once it has been given back.
    bool (*held)();
};
// Before Esc, each check must read true. That way a false result afterwards means the resource was
// released, not that it was never opened.
const Holding kHoldings[] = {
    {"display device", [] { return DrawDevice != nullptr || pf::LiveDrawDevices() > 0; }},
    {"surfaces", [] { return pf::LiveSurfaceCount() > 0; }},
    {"sound buffers", [] { return SoundDevice != nullptr || pf::LiveSoundBuffers() > 0; }},
    {"audio device", [] { return pf::headless::AudioIsOpen(); }},
    {"font block", [] { return FontBlock != nullptr; }},
};

// Esc ends the loop with exit code 0 from every place the player can be, and
// gives back everything the program opened.
TEST_F(StageCommandTest, EscQuitsWithExitCodeZeroAndReleasesEverything) {
    enum class Where { Title, Stage, Prompt, Paused };
    const Where places[] = {Where::Title, Where::Stage, Where::Prompt, Where::Paused};
    bool first = true;
    for (Where where : places) {
        // The trace shows the place as a number: 0 for Title through 3 for Paused.
        SCOPED_TRACE(int(where));
        if (!first) Restart();
        first = false;
        if (where == Where::Title) {
            ASSERT_TRUE(RunFrame());
        } else {
            StartGame();
            if (where == Where::Prompt) {
                PlayerEnergy = 0;
                ASSERT_TRUE(RunFrame());
                ASSERT_EQ(ContinuePrompt, 1);
            }
            if (where == Where::Paused) Tap(Key::S);
        }
        for (const Holding& h : kHoldings) ASSERT_TRUE(h.held()) << h.what << " was never opened";
        Tap(Key::Escape);
        bool quit = false;
        // The loop runs up to 100 passes for Esc to end the loop. It stops at the first pass that
        // returns Quit.
        for (int i = 0; i < 100 && !quit; ++i) quit = elSystem::RunLoopPass() == elSystem::LoopPass::Quit;
        EXPECT_TRUE(quit);
        EXPECT_EQ(elSystem::QuitCode(), 0);
        EXPECT_EQ(ShutdownDone, 1);
        EXPECT_EQ(MidiOpen, 0);
        for (const Holding& h : kHoldings) EXPECT_FALSE(h.held()) << h.what;
        int entriesLeft = 0;
        // Every surface-table entry must also be cleared, not only the live count brought to zero.
        // Otherwise an entry could still point at a freed surface.
        for (const SurfaceEntry& e : SurfaceTable) entriesLeft += e.surface != nullptr;
        EXPECT_EQ(entriesLeft, 0) << "surface-table entries still naming a released surface";
        EXPECT_EQ(pf::LiveFonts(), 0);
    }
}

}  // namespace
