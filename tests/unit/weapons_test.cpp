// The player's weapons: cadences, spawn points and steps at both power levels,
// flight and retirement, missile paths, bombs, the beam's cycle and arming,
// the muzzle flashes, and where the shots, bombs, beam and ship are drawn.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "support/enemies_fixture.h"
#include "support/play_fixture.h"

namespace {

using Weapons = PlayTest;

// The frames (1-based calls of the cadence) on which `launched` turns true for
// a new set, over `frames` calls; the flight step retires nothing in between,
// so each set uses fresh records.
std::vector<int> LaunchFrames(const std::function<void()>& fire, const std::function<int()>& launchedCount,
                              int frames) {
    // A frame is recorded whenever the count differs from the one after the previous call, so two
    // sets launching in one call would still show as one frame.
    std::vector<int> result;
    int before = launchedCount();
    for (int frame = 1; frame <= frames; ++frame) {
        fire();
        const int now = launchedCount();
        if (now != before) result.push_back(frame);
        before = now;
    }
    return result;
}

// Adds the active flags of records first to first + count - 1, and so relies on active being 0 or
// 1.
int CountActive(const IntShotRecord* pool, int first, int count) {
    int n = 0;
    for (int i = first; i < first + count; ++i) n += pool[i].active;
    return n;
}

// Multiples of period up to last: Every(4, 100) gives 4, 8, ..., 100 (25 frames) and Every(3, 147)
// gives 49.
std::vector<int> Every(int period, int last) {
    std::vector<int> frames;
    for (int f = period; f <= last; f += period) frames.push_back(f);
    return frames;
}

// One weapon's firing sequence: counter points at its cadence count, a set leaves every period
// calls, and the count returns to 0 after cycle calls.
struct CadenceCase {
    const char* name;
    void (*fire)();
    int32_t* counter;
    int (*lane0Launched)();   // launched records of the lane that fires at every power level
    int period, cycle;
};

// Straight and spread lanes hold 26 records each, so lane 0 is records 0 to 25; for missiles,
// records 100 to 149 are group 2, which launches at power level 0 too.
const CadenceCase CadenceCases[] = {
    {"straight A", FireStraightSequenceA, &StraightACadence, [] { return CountActive(StraightShotsA, 0, 26); }, 4, 100},
    {"straight B", FireStraightSequenceB, &StraightBCadence, [] { return CountActive(StraightShotsB, 0, 26); }, 4, 100},
    {"spread", FireSpreadSequence, &SpreadCadence, [] { return CountActive(SpreadShots, 0, 26); }, 4, 100},
    {"missiles", FireMissileSequence, &MissileCadence,
     [] {
         int n = 0;
         for (int i = 100; i < 150; ++i) n += Missiles[i].active;
         return n;
     },
     3, 147},
};

// Over one full cycle the launches land on each multiple of the period, and a count preset one
// short of the cycle wraps and launches on the very next call.
TEST_F(Weapons, CadencesLaunchOnEveryPeriodAndWrapWithoutAPause) {
    for (const CadenceCase& c : CadenceCases) {
        SCOPED_TRACE(c.name);
        // SetUp is called again so that each weapon starts from a fresh fixture rather than the
        // previous case's records and counters.
        SetUp();
        EXPECT_EQ(LaunchFrames(c.fire, c.lane0Launched, c.cycle), Every(c.period, c.cycle));
        EXPECT_EQ(*c.counter, 0) << "the count returns to 0 after the last set";
        // Set 0 is never launched; the next cycle starts with set 1 again.
        EXPECT_EQ(c.lane0Launched(), c.cycle / c.period);
        ResetStageState();
        *c.counter = c.cycle - 1;
        // Frame 1 is the wrap to the count's last set, and the next launch follows one period
        // later, with no extra pause at the wrap.
        EXPECT_EQ(LaunchFrames(c.fire, c.lane0Launched, 1 + c.period), (std::vector<int>{1, 1 + c.period}));
    }
}

// The key goes down, up and down again through the input poll; the count
// goes on where it stopped, so the first set leaves on the 4th held frame in
// all, not the 4th after the second press.
TEST_F(Weapons, ReleasingAKeyKeepsTheCadenceCount) {
    // MovePlayer is the per-frame input poll, so each call advances the held-key cadence by at
    // most one.
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) MovePlayer();
    };
    pf::headless::PressKey('V');
    frames(3);   // pressed, then held twice
    EXPECT_EQ(StraightACadence, 2);
    pf::headless::ReleaseKey('V');
    frames(3);   // released, then up
    EXPECT_EQ(StraightACadence, 2);
    pf::headless::PressKey('V');
    frames(2);   // pressed, then held once
    // The count resumes at 2 instead of restarting, so this is the third held frame in all.
    EXPECT_EQ(StraightACadence, 3);
    // Record 1 is set 1's lane-0 record; set 0 is never used, so the first launch fills record 1.
    EXPECT_EQ(StraightShotsA[1].active, 0);
    frames(1);
    EXPECT_EQ(StraightShotsA[1].active, 1);
}

// Eight groups of five bombs (records 0 to 39) over a 48-frame count: group g first leaves on
// frame 3g, while group 0 waits for count 24.
TEST_F(Weapons, BombGroupsLeaveEveryThirdFrameAndGroupZeroOnCounts24And0) {
    std::vector<int> firstFrame(8, 0);
    for (int frame = 1; frame <= 48; ++frame) {
        FireBombSequence();
        for (int g = 0; g < 8; ++g) {
            if (firstFrame[g] == 0 && Bombs[5 * g].active == 1) {
                firstFrame[g] = frame;
                // A group always leaves whole: all five of its records turn active on the same
                // frame.
                for (int i = 5 * g; i < 5 * g + 5; ++i) EXPECT_EQ(Bombs[i].active, 1) << "bomb " << i;
            }
        }
        if (frame == 3) {
            // On frame 3 only group 1, records 5 to 9, is in the air.
            for (int i = 0; i < 80; ++i) EXPECT_EQ(Bombs[i].active, i >= 5 && i < 10 ? 1 : 0) << "bomb " << i;
        }
    }
    EXPECT_EQ(firstFrame, (std::vector<int>{24, 3, 6, 9, 12, 15, 18, 21}));
    EXPECT_EQ(BombCycle, 0);
    // Records 40 to 79 are never launched by the sequence.
    for (int i = 40; i < 80; ++i) EXPECT_EQ(Bombs[i].active, 0);
    // Group 0 is offered again at count 0 (frame 48) once its bombs are free.
    for (int i = 0; i < 5; ++i) Bombs[i].active = 0;
    // Preset to 47, so the next call wraps the count to 0 and offers group 0, whose records were
    // just freed.
    BombCycle = 47;
    FireBombSequence();
    EXPECT_EQ(Bombs[0].active, 1);
}

// Spawn point (offset from the truncated ship corner) and step of each lane.
struct SpawnCase {
    const char* weapon;
    int power, lane;
    bool launched;
    // Offsets are from the truncated ship position; lanes marked launched false must stay inactive
    // at that power level.
    int dx, dy, stepX, stepY;   // stepX -1: the spawner leaves it as it was
};

const SpawnCase SpawnCases[] = {
    {"A", 0, 0, true, 0, -38, -1, 10},     {"A", 0, 1, false, 0, 0, 0, 0},                  {"A", 0, 2, false, 0, 0, 0, 0},
    {"A", 1, 0, true, 0, -38, -1, 20},     {"A", 1, 1, true, -30, -38, 6, 20},   {"A", 1, 2, true, 30, -38, 6, 20},
    {"B", 0, 0, true, 0, -38, -1, 10},     {"B", 0, 1, false, 0, 0, 0, 0},                  {"B", 0, 2, false, 0, 0, 0, 0},
    {"B", 1, 0, true, 0, -38, -1, 20},     {"B", 1, 1, true, -15, -38, 4, 20},   {"B", 1, 2, true, 15, -38, 4, 20},
    {"spread", 0, 0, true, 0, -38, -1, 10}, {"spread", 0, 1, true, -15, 28, 2, 10}, {"spread", 0, 2, true, -15, 28, 1, 10},
    {"spread", 0, 3, true, 0, 28, -1, 10},  {"spread", 0, 4, true, 15, 28, 1, 10},  {"spread", 0, 5, true, 15, 28, 2, 10},
    {"spread", 1, 0, true, 0, -38, -1, 20}, {"spread", 1, 1, true, -15, 28, 4, 20}, {"spread", 1, 2, true, -15, 28, 2, 20},
    {"spread", 1, 3, true, 0, 28, -1, 20},  {"spread", 1, 4, true, 15, 28, 2, 20},  {"spread", 1, 5, true, 15, 28, 4, 20},
};

// Each spawner is given record 7 of every lane (lane stride 26) and must either launch it at its
// offset and step or leave it idle.
TEST_F(Weapons, SpawnersPlaceEachLaneAtItsOffsetWithItsStep) {
    for (const SpawnCase& c : SpawnCases) {
        SCOPED_TRACE(testing::Message() << c.weapon << " power " << c.power << " lane " << c.lane);
        SetUp();
        PowerLevel = c.power;
        PlayerX = 370.9f;   // offsets are taken from the truncated corner
        PlayerY = 400.7f;
        const std::string weapon = c.weapon;
        IntShotRecord* pool = weapon == "A" ? StraightShotsA : weapon == "B" ? StraightShotsB : SpreadShots;
        // Record 26 * lane + 7 is the one the spawn call passes for that lane: 7, 33, 59, 85, 111,
        // 137.
        IntShotRecord& shot = pool[26 * c.lane + 7];
        // A sentinel of 99 shows whether the spawner wrote stepX at all.
        shot.stepX = 99;
        if (weapon == "A") SpawnStraightShotsA(7, 33, 59);
        if (weapon == "B") SpawnStraightShotsB(7, 33, 59);
        if (weapon == "spread") SpawnSpreadShots(7, 33, 59, 85, 111, 137);
        ASSERT_EQ(shot.active, c.launched ? 1 : 0);
        if (!c.launched) continue;
        // 370.9 truncates to 370 and 400.7 to 400, so for example A at power 1 lane 1 lands at
        // 340, 362.
        EXPECT_EQ(shot.x, 370 + c.dx);
        EXPECT_EQ(shot.y, 400 + c.dy);
        EXPECT_EQ(shot.stepX, c.stepX == -1 ? 99 : c.stepX);
        EXPECT_EQ(shot.stepY, c.stepY);
    }
}

// Missile groups are 50 records apart; groups 2 and 3 launch at either power level, while groups 0
// and 1 launch only at power level 1.
TEST_F(Weapons, MissileGroupsZeroAndOneNeedPowerLevelOne) {
    for (int power : {0, 1}) {
        SCOPED_TRACE(power);
        SetUp();
        PowerLevel = power;
        SpawnMissiles(3, 53, 103, 153);
        const int x = int(StartX);
        // Groups 0 and 2 leave 12 right of the truncated start x and groups 1 and 3 leave 28
        // right; all leave 10 below the start y with their age at 0.
        const int expectX[4] = {x + 12, x + 28, x + 12, x + 28};
        for (int g = 0; g < 4; ++g) {
            const MissileRecord& m = Missiles[50 * g + 3];
            const bool launched = g >= 2 || power == 1;
            EXPECT_EQ(m.active, launched ? 1 : 0) << "group " << g;
            if (!launched) continue;
            EXPECT_EQ(m.x, expectX[g]);
            EXPECT_EQ(m.y, int(StartY) + 10);
            EXPECT_EQ(m.age, 0.0f);
        }
    }
}

// A record already in flight keeps its y of 123 rather than being relaunched, while the lane 1 and
// lane 2 records of the same call still launch.
TEST_F(Weapons, ARecordInFlightIsSkippedAndTheOthersOfItsSetStillLeave) {
    PowerLevel = 1;
    StraightShotsA[5].active = 1;
    StraightShotsA[5].y = 123;
    SpawnStraightShotsA(5, 31, 57);
    EXPECT_EQ(StraightShotsA[5].y, 123);
    EXPECT_EQ(StraightShotsA[31].active, 1);
    EXPECT_EQ(StraightShotsA[57].active, 1);
    EXPECT_EQ(MuzzleFlashA, 0) << "no lane-0 launch, no flash (and no sound)";
}

// Each straight spawner raises its own flash when its lane-0 record launches, and the spread
// spawner raises flash B as well as its own.
TEST_F(Weapons, LaneZeroLaunchesRaiseTheFlashes) {
    SpawnStraightShotsA(1, 27, 53);
    SpawnStraightShotsB(1, 27, 53);
    EXPECT_EQ(MuzzleFlashA, 1);
    EXPECT_EQ(MuzzleFlashB, 1);
    EXPECT_EQ(MuzzleFlashSpread, 0);
    // Clearing B first shows that the spread call alone raised it again.
    MuzzleFlashB = 0;
    // Spread lane 3 raises flash B as well as the spread's own.
    SpawnSpreadShots(1, 27, 53, 79, 105, 131);
    EXPECT_EQ(MuzzleFlashSpread, 1);
    EXPECT_EQ(MuzzleFlashB, 1);
    // Drawing shows each flash once.
    DrawPlayerShots();
    EXPECT_EQ(MuzzleFlashA, 0);
    EXPECT_EQ(MuzzleFlashB, 0);
    EXPECT_EQ(MuzzleFlashSpread, 0);
}

// A set plays one shot sound when its lane-0 record launches, and none when lane 0 is busy,
// whatever the other lanes do.
TEST_F(Weapons, ShotSoundPlaysOnlyWhenTheLaneZeroRecordLeaves) {
    SoundPlays sound;
    ASSERT_TRUE(sound.Ready());
    PowerLevel = 1;
    struct {
        const char* name;
        IntShotRecord* pool;
        int lanes;
        void (*spawn)(int k);
    } const weapons[] = {
        {"A", StraightShotsA, 3, [](int k) { SpawnStraightShotsA(k, 26 + k, 52 + k); }},
        {"B", StraightShotsB, 3, [](int k) { SpawnStraightShotsB(k, 26 + k, 52 + k); }},
        {"spread", SpreadShots, 6,
         [](int k) { SpawnSpreadShots(k, 26 + k, 52 + k, 78 + k, 104 + k, 130 + k); }},
    };
    for (const auto& w : weapons) {
        SCOPED_TRACE(w.name);
        // k = 1 uses records 1, 27, 53, ..., so each lane takes record 1 of its 26.
        w.spawn(1);
        EXPECT_EQ(sound.Shot(), 1) << "one sound per set, however many lanes leave";
        // Lane 0 still in flight: the other lanes leave silently.
        w.pool[2].active = 1;
        w.spawn(2);
        EXPECT_EQ(w.pool[26 + 2].active, 1);
        EXPECT_EQ(sound.Shot(), 0);
    }
    SpawnMissiles(1, 51, 101, 151);
    SpawnBomb(3);
    EXPECT_EQ(sound.Shot(), 0) << "missiles and bombs are silent";
    // Held V from a fresh cadence with free records: a sound on frames 4 and 8 only.
    for (IntShotRecord& shot : StraightShotsA) shot.active = 0;
    std::vector<int> soundOn;
    for (int frame = 1; frame <= 8; ++frame) {
        FireStraightSequenceA();
        if (sound.Shot() != 0) soundOn.push_back(frame);
    }
    // A period of 4 gives launches, and so sounds, on frames 4 and 8 only.
    EXPECT_EQ(soundOn, (std::vector<int>{4, 8}));
}

// dx and dy are the expected change per call for a record started with steps of 3 across and 10
// down, so the lane decides each sign.
struct FlightCase {
    const char* name;
    int pool;   // 0 straight A, 1 straight B, 2 spread
    int lane;
    int dx, dy;
};

const FlightCase FlightCases[] = {
    {"A lane 0", 0, 0, 0, -10}, {"A lane 1", 0, 1, -3, -10}, {"A lane 2", 0, 2, 3, -10},
    {"B lane 0", 1, 0, 0, -10}, {"B lane 1", 1, 1, -3, -10}, {"B lane 2", 1, 2, 3, -10},
    {"spread 0", 2, 0, 0, -10}, {"spread 1", 2, 1, -3, 10},  {"spread 2", 2, 2, -3, 10},
    {"spread 3", 2, 3, 0, 10},  {"spread 4", 2, 4, 3, 10},   {"spread 5", 2, 5, 3, 10},
};

// Spread records move by record index within their own pool, while straight records are moved
// within whichever pool is passed.
void Fly(int pool, int record) {
    if (pool == 2) {
        MoveSpreadShot(record);
    } else {
        MoveStraightShot(pool == 0 ? StraightShotsA : StraightShotsB, record);
    }
}

TEST_F(Weapons, ShotsStepByTheirLaneAndRetireAboveOrBelowTheScreen) {
    for (const FlightCase& c : FlightCases) {
        SCOPED_TRACE(c.name);
        IntShotRecord* pool = c.pool == 0 ? StraightShotsA : c.pool == 1 ? StraightShotsB : SpreadShots;
        const int record = 26 * c.lane + 25;   // the last record of the lane flies like any other
        IntShotRecord& shot = pool[record];
        // The record starts at 300, 300 with steps 3 and 10 and is active; these five values are
        // what the first step below is checked against.
        shot = {300, 300, 3, 10, 1};
        Fly(c.pool, record);
        EXPECT_EQ(shot.x, 300 + c.dx);
        EXPECT_EQ(shot.y, 300 + c.dy);
        // Fly it off the screen: up for the climbing lanes, down for the others.
        int frames = 0;
        // The cap of 200 calls ends the loop even if a record never retires.
        while (shot.active == 1 && frames < 200) {
            Fly(c.pool, record);
            ++frames;
        }
        EXPECT_EQ(shot.active, 0);
        // A retired record is parked at 5000, 5000.
        EXPECT_EQ(shot.x, 5000);
        EXPECT_EQ(shot.y, 5000);
        // Up from y 290 the first y below -60 is -70; down from y 310 the
        // first y past the bottom of the screen.
        const int down = (BuildScreenHeight - 310) / 10 + 1;
        // Climbing lanes take 36 more calls from y 290 to reach -70; the falling lanes' count
        // depends on the build's screen height.
        EXPECT_EQ(frames, c.dy < 0 ? 36 : down) << "retired past y -60 or the bottom";
    }
}

// A shot that has drifted left of the field is still retired by y alone: 18 calls take it from
// 100, 300 to -8, -60, still active because -60 is not past the limit, and the 19th retires it.
TEST_F(Weapons, DiagonalShotBesideTheFieldFliesOnUntilAboveTheTop) {
    IntShotRecord& shot = StraightShotsA[26];
    shot = {100, 300, 6, 20, 1};
    for (int i = 0; i < 18; ++i) MoveStraightShot(StraightShotsA, 26);
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.x, -8);
    EXPECT_EQ(shot.y, -60);
    MoveStraightShot(StraightShotsA, 26);
    EXPECT_EQ(shot.active, 0);
}

struct PathCase {
    int group;
    // Ages at a window edge or inside a gap, such as 3.2, give no step at all.
    float age;   // before the frame; a frame adds 1/3
    int dx, dy;
};

const PathCase PathCases[] = {
    {0, 0.0f, -6, 0},   {1, 0.0f, 6, 0},    {2, 0.0f, -6, 0},   {3, 0.0f, 6, 0},
    {0, 3.2f, 0, 0},    {3, 3.2f, 0, 0},    // between two windows: no step
    {0, 4.0f, -6, -3},  {1, 8.0f, 6, -6},   {2, 11.0f, -3, -6}, {3, 14.0f, 0, -6},
    {0, 17.0f, 1, -6},  {1, 20.0f, -2, -6}, {0, 23.0f, 3, -6},  {1, 26.0f, -4, -6},
    {0, 100.0f, 5, -6}, {1, 100.0f, -5, -6}, {2, 100.0f, 3, -6}, {3, 100.0f, -3, -6},
    {0, 200.5f, 0, 0},  {2, 240.0f, 3, -6}, {3, 250.5f, 0, 0},
};

// Each case starts a record of the group at 300, 300 with the given age, moves it once, and checks
// the step chosen by that age's window and the age's growth of 20 * Frame.
TEST_F(Weapons, MissilesFollowTheWindowOfTheirAge) {
    for (const PathCase& c : PathCases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " age " << c.age);
        // Record 9 of the group, at stride 50, so the group index picks the path.
        MissileRecord& m = Missiles[50 * c.group + 9];
        m = {300, 300, c.age, 1};
        MoveMissile(50 * c.group + 9);
        EXPECT_EQ(m.x, 300 + c.dx);
        EXPECT_EQ(m.y, 300 + c.dy);
        // The tolerance covers float rounding of 20 * Frame added to the age.
        EXPECT_NEAR(m.age, c.age + 20.0f * Frame, 1e-4f);
    }
}

// From y -55 a single move retires the missile: it is parked at 5000, 5000 and its age is cleared
// along with its active flag.
TEST_F(Weapons, MissileAboveTheTopIsRetiredWithItsAgeCleared) {
    MissileRecord& m = Missiles[120];
    m = {300, -55, 14.0f, 1};
    MoveMissile(120);
    EXPECT_EQ(m.active, 0);
    EXPECT_EQ(m.x, 5000);
    EXPECT_EQ(m.y, 5000);
    EXPECT_EQ(m.age, 0.0f);
}

// Each bomb index gives its own heading, ten degrees per index: index 5 heads to 70 degrees and
// index 14 to 160.
TEST_F(Weapons, BombsFlyOutInATenDegreeRingAndParkOffScreen) {
    const int x = int(StartX) - 10, y = int(StartY) - 10;   // where a bomb leaves
    SpawnBomb(5);    // toward 70 degrees (down, a little right)
    SpawnBomb(14);   // toward 160 degrees (left, a little down)
    EXPECT_EQ(Bombs[5].x, x);
    EXPECT_EQ(Bombs[5].y, y);
    // A new bomb starts with speed -30.
    EXPECT_EQ(Bombs[5].speed, -30);
    UpdateBombs();
    // One update moves bomb 5 by (10, 28) and bomb 14 by (-28, 10), the same length on the two
    // headings.
    EXPECT_EQ(Bombs[5].x, x + 10);
    EXPECT_EQ(Bombs[5].y, y + 28);
    EXPECT_EQ(Bombs[14].x, x - 28);
    EXPECT_EQ(Bombs[14].y, y + 10);
    // Thirty more updates carry both off the screen, after which they are inactive and parked at
    // ParkedIntX, ParkedIntY.
    for (int i = 0; i < 30; ++i) UpdateBombs();
    for (int i : {5, 14}) {
        EXPECT_EQ(Bombs[i].active, 0);
        EXPECT_EQ(Bombs[i].x, ParkedIntX);
        EXPECT_EQ(Bombs[i].y, ParkedIntY);
    }
}

// A still bomb (speed 0) inside an enemy's box marks the enemy as hit and pays 100 on each update
// without being used up, while a boss hit ends the bomb.
TEST_F(Weapons, BombsMarkEnemiesAndFlyOnButEndAtABoss) {
    const int x = FieldOffsetX;   // the field's left edge
    Enemies[3].x = float(x + 180);
    Enemies[3].y = 300.0f;
    // Enemy 3 is 20 right of and 50 below the bomb, which the test treats as inside its box.
    Bombs[0] = {x + 160, 250, 0, 1, 0.0f};   // a still bomb inside enemy 3's box
    UpdateBombs();
    EXPECT_EQ(Enemies[3].hit, 1);
    EXPECT_EQ(Score, 100);
    EXPECT_EQ(Bombs[0].active, 1);
    UpdateBombs();
    EXPECT_EQ(Score, 200) << "a bomb inside the box pays on every frame";

    // An enemy above y 10 cannot be hit.
    Score = 0;
    // At y 9.5 the enemy is above the y 10 line, so the bomb scores nothing.
    Enemies[3].y = 9.5f;
    Bombs[0] = {x + 160, -40, 0, 1, 0.0f};
    UpdateBombs();
    EXPECT_EQ(Score, 0);

    struct {
        BossState* boss;
        int points;
    } const bosses[] = {{&BossOne, 100}, {&BossTwo, 250}};
    // Each boss pays its own points for one bomb, loses 100 * Frame hit points, and the bomb is
    // retired to 5000, 5000.
    for (const auto& b : bosses) {
        Score = 0;
        b.boss->x = float(x - 20);
        b.boss->y = 50.0f;
        const float hp = b.boss->hitPoints;
        Bombs[1] = {x + 80, 100, 0, 1, 0.0f};
        UpdateBombs();
        EXPECT_EQ(Score, b.points);
        EXPECT_NEAR(b.boss->hitPoints, hp - 100.0f * Frame, 1e-3f);
        EXPECT_EQ(Bombs[1].active, 0);
        EXPECT_EQ(Bombs[1].x, 5000);
        EXPECT_EQ(Bombs[1].y, 5000);
        // The boss is parked again so that it cannot catch the bombs of the next case.
        b.boss->x = ParkedX;
        b.boss->y = ParkedY;
    }
}

// At power level 1 BeamFrame counts 1 to 80 and then 0, an 81-call cycle; at power level 0 a call
// leaves it unchanged.
TEST_F(Weapons, BeamRunsAnEightyOneFrameCycleOnlyAtPowerLevelOne) {
    UpdatePlayerBeam();
    EXPECT_EQ(BeamFrame, 0) << "power level 0: the beam does not run";
    PowerLevel = 1;
    std::vector<int> counts;
    for (int i = 0; i < 82; ++i) {
        UpdatePlayerBeam();
        counts.push_back(BeamFrame);
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[79], 80);
    EXPECT_EQ(counts[80], 0);
    EXPECT_EQ(counts[81], 1);
    // A death and a new power-up resume from the old count.
    PowerLevel = 0;
    UpdatePlayerBeam();
    PowerLevel = 1;
    UpdatePlayerBeam();
    EXPECT_EQ(BeamFrame, 2);
}

// Only SpawnStraightShotsB at power level 1 arms the beam, and it arms every segment even if none
// of its records can launch.
TEST_F(Weapons, StraightShotsBAtPowerLevelOneArmTheBeam) {
    SpawnStraightShotsB(1, 27, 53);
    for (const BeamSegment& s : BeamColumns) EXPECT_EQ(s.armed, 0) << "power level 0 arms nothing";
    PowerLevel = 1;
    SpawnStraightShotsA(1, 27, 53);
    SpawnSpreadShots(1, 27, 53, 79, 105, 131);
    for (const BeamSegment& s : BeamColumns) EXPECT_EQ(s.armed, 0) << "only straight shots B arm it";
    // Every record of the set still in flight: the call arms the beam anyway.
    StraightShotsB[2].active = StraightShotsB[28].active = StraightShotsB[54].active = 1;
    SpawnStraightShotsB(2, 28, 54);
    for (const BeamSegment& s : BeamColumns) EXPECT_EQ(s.armed, 1);
    UpdatePlayerBeam();
    // After arming, an update lays segments 0 to 15 in a column 90 left of the start x and
    // segments 16 to 31 in a column 30 right of it, each ending 170 above the start y.
    EXPECT_EQ(BeamColumns[0].x, int(StartX) - 90);
    EXPECT_EQ(BeamColumns[15].y, int(StartY) - 170);
    EXPECT_EQ(BeamColumns[16].x, int(StartX) + 30);
    EXPECT_EQ(BeamColumns[31].y, int(StartY) - 170);
}

// Damage comes on counts 15, 16, 55 and 56 only, and each of them pays 500 for each of the
// column's 16 segments that covers the enemy.
TEST_F(Weapons, BeamHurtsOnFrames15_16_55_56OncePerSegmentOfTheColumn) {
    PowerLevel = 1;
    SpawnStraightShotsB(1, 27, 53);
    // Enemy on the left column's test point (ship x - 90 + 120, ship y - 170 + 4).
    Enemies[2].x = StartX;
    Enemies[2].y = StartY - 200.0f;
    std::vector<int> paidOn;
    for (int frame = 1; frame <= 81; ++frame) {
        const int before = Score;
        UpdatePlayerBeam();
        if (Score != before) {
            paidOn.push_back(frame);
            // 16 * 500 = 8000 on each paying frame.
            EXPECT_EQ(Score - before, 16 * 500) << "frame " << frame;
        }
    }
    EXPECT_EQ(paidOn, (std::vector<int>{15, 16, 55, 56}));
    EXPECT_EQ(Enemies[2].hit, 1);
}

// With nothing armed, a whole 81-frame cycle must leave the score at 0 and the enemy unhit.
TEST_F(Weapons, UnarmedBeamHurtsNothing) {
    PowerLevel = 1;
    Enemies[2].x = StartX;
    Enemies[2].y = StartY - 200.0f;
    for (int frame = 1; frame <= 81; ++frame) UpdatePlayerBeam();
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(Enemies[2].hit, 0);
}

// ---------------------------------------------------------------------------
// Where the player's sprites are drawn: one row per situation, with every
// sprite call the drawer makes, in order, from the picture, the offset and the
// source rectangle that the drawer owes.

using PlayerDrawing = EnemiesTest;

// Each row arranges a situation, runs one drawer, and compares every sprite call it makes, in
// order, with the expected list.
TEST_F(PlayerDrawing, EverySpriteLandsAtItsOffset) {
    const int X = FieldOffsetX;
    const int PX = FieldOffsetX + 150, PY = BottomShiftY + 280;   // the ship's truncated corner
    // Builds an expected call: the asset's slot, the screen position, and the source rectangle
    // left, top, right, bottom.
    auto at = [](int asset, int x, int y, int left, int top, int right, int bottom) {
        return SpriteCall{x, y, Slot(asset), left, top, right, bottom};
    };
    // The RPANEL3R panel comes first in every beam row, drawn 160 above the ship's corner.
    auto rpanel = [&] { return at(Asset::RPANEL3R, PX, PY - 160, 0, 0, 60, 50); };
    // Unarmed beam segments keep whatever place they have; giving each a place
    // of its own tells at which segment a beam picture is drawn.
    auto segment = [](int s) { return std::pair<int, int>{FieldOffsetX + 3 * s, 50 + s}; };
    auto segmentsApart = [&] {
        for (int s = 0; s < 2 * BeamColumnLength; ++s) BeamColumns[s] = {segment(s).first, segment(s).second, 0};
    };
    auto armed = [] {
        for (BeamSegment& s : BeamColumns) s.armed = 1;
    };
    // Beam picture k (0..15) at a place, from the left or the right half of its source.
    auto beam = [&](int k, std::pair<int, int> place, bool rightHalf) {
        // Picture k is the k-th asset from MYRCL51G; the right column takes the source's right
        // half, x 120 to 240.
        return at(Asset::MYRCL51G + k, place.first, place.second, rightHalf ? 120 : 0, 0, rightHalf ? 240 : 120, 280);
    };
    std::vector<SpriteCall> bombs;
    // Only the first BombsLaunched records are drawn, whether active or not, because the row
    // alternates active flags across all 80.
    for (int i = 0; i < BombsLaunched; ++i) bombs.push_back(at(Asset::FBOM1, X + i, 100 + i, 0, 0, 80, 80));

    struct Row {
        const char* what;
        std::function<void()> arrange;
        void (*draw)();
        std::vector<SpriteCall> expected;
    };
    const Row rows[] = {
        {"missiles: groups 2 and 3, then 0 and 1 five pixels up and left",
         [&] {
             // Missile 1 is inactive and so not drawn; groups 2 and 3 are drawn as they are first,
             // then groups 0 and 1 shifted five up and left.
             Missiles[0] = {X + 10, 200, 0.0f, 1};
             Missiles[1] = {X + 15, 205, 0.0f, 0};
             Missiles[50] = {X + 20, 210, 0.0f, 1};
             Missiles[100] = {X + 30, 220, 0.0f, 1};
             Missiles[199] = {X + 40, 230, 0.0f, 1};
         },
         DrawPlayerShots,
         {at(Asset::RAY2, X + 30, 220, 0, 0, 20, 20), at(Asset::RAY2, X + 40, 230, 0, 0, 20, 20),
          at(Asset::RAY1, X + 5, 195, 0, 0, 30, 30), at(Asset::RAY1, X + 15, 205, 0, 0, 30, 30)}},
        {"straight shots B after their flash",
         [&] {
             // Flash B comes first, then one picture per lane chosen by record index: 0 is lane 0,
             // 26 lane 1, and 77 lane 2.
             MuzzleFlashB = 1;
             StraightShotsB[0] = {X + 10, 300, 0, 10, 1};
             StraightShotsB[26] = {X + 20, 310, 4, 20, 1};
             StraightShotsB[77] = {X + 30, 320, 4, 20, 1};
         },
         DrawPlayerShots,
         {at(Asset::FLHST12, PX - 5, PY - 15, 0, 0, 70, 50), at(Asset::SFLH6, X + 10, 300, 0, 0, 60, 60),
          at(Asset::SFLH7, X + 20, 310, 0, 0, 60, 60), at(Asset::SFLH8, X + 30, 320, 0, 0, 60, 60)}},
        {"straight shots A, lane 0 thirty pixels left, then both flashes at power level 1",
         [&] {
             // Record 25 is lane 0's last record and is drawn 30 left of its x with the wider
             // FLW1_3 picture; lanes 1 and 2 use their own pictures.
             PowerLevel = 1;
             MuzzleFlashA = 1;
             StraightShotsA[25] = {X + 40, 300, 0, 20, 1};
             StraightShotsA[26] = {X + 20, 310, 6, 20, 1};
             StraightShotsA[52] = {X + 30, 320, 6, 20, 1};
         },
         DrawPlayerShots,
         {at(Asset::FLW1_3, X + 10, 300, 0, 0, 120, 60), at(Asset::FLW2_1, X + 20, 310, 0, 0, 60, 60),
          at(Asset::FLW3_2, X + 30, 320, 0, 0, 60, 60), at(Asset::FLHST2, PX - 5, PY - 15, 0, 0, 70, 36),
          at(Asset::FLHST22, PX - 32, PY - 40, 0, 0, 124, 70)}},
        {"spread shots, each lane its part of the strip, then both flashes at power level 1",
         [&] {
             PowerLevel = 1;
             MuzzleFlashSpread = 1;
             // Record 3 of each lane; lane 0 takes x 120 to 180 of SFLHV1, and lanes 1 to 5 take
             // successive 60-wide pieces of SFLHV2.
             for (int lane = 0; lane < 6; ++lane)
                 SpreadShots[ShotLaneLength * lane + 3] = {X + 10 * lane, 300 + lane, 2, 20, 1};
         },
         DrawPlayerShots,
         {at(Asset::SFLHV1, X, 300, 120, 0, 180, 60), at(Asset::SFLHV2, X + 10, 301, 0, 0, 60, 60),
          at(Asset::SFLHV2, X + 20, 302, 60, 0, 120, 60), at(Asset::SFLHV2, X + 30, 303, 120, 0, 180, 60),
          at(Asset::SFLHV2, X + 40, 304, 180, 0, 240, 60), at(Asset::SFLHV2, X + 50, 305, 240, 0, 300, 60),
          at(Asset::FLHST2, PX - 5, PY - 15, 0, 0, 70, 36), at(Asset::FLHST22, PX - 32, PY + 5, 0, 0, 124, 70)}},
        {"flashes A and spread at power level 0: the small flash only",
         [] { MuzzleFlashA = MuzzleFlashSpread = 1; },
         DrawPlayerShots,
         {at(Asset::FLHST2, PX - 5, PY - 15, 0, 0, 70, 36), at(Asset::FLHST2, PX - 5, PY - 15, 0, 0, 70, 36)}},
        {"bombs 0 to 39, in flight or not",
         [&] {
             // Half the records are inactive and records 40 to 79 are set too, so the expected
             // list shows which records the drawer walks.
             for (int i = 0; i < 80; ++i) Bombs[i] = {X + i, 100 + i, -30, i % 2, 0.0f};
         },
         DrawBombs, bombs},
        {"beam count 1, armed: the left column at the ship",
         [&] { armed(); }, UpdatePlayerBeam,
         {rpanel(), beam(0, {PX - 90, PY - 170}, false)}},
        {"beam count 41, armed: the right column at the ship",
         [&] { armed(); BeamFrame = 40; }, UpdatePlayerBeam,
         {rpanel(), beam(0, {PX + 30, PY - 170}, true)}},
        {"beam count 1: segment 0", segmentsApart, UpdatePlayerBeam, {rpanel(), beam(0, segment(0), false)}},
        {"beam count 16: segment 15",
         [&] { segmentsApart(); BeamFrame = 15; }, UpdatePlayerBeam,
         {rpanel(), beam(15, segment(15), false)}},
        {"beam count 17: no column", [&] { BeamFrame = 16; }, UpdatePlayerBeam, {rpanel()}},
        {"beam count 40: no column", [&] { BeamFrame = 39; }, UpdatePlayerBeam, {rpanel()}},
        {"beam count 41: segment 16",
         [&] { segmentsApart(); BeamFrame = 40; }, UpdatePlayerBeam,
         {rpanel(), beam(0, segment(16), true)}},
        {"beam count 56: segment 31",
         [&] { segmentsApart(); BeamFrame = 55; }, UpdatePlayerBeam,
         {rpanel(), beam(15, segment(31), true)}},
        {"beam count 57: no column", [&] { BeamFrame = 56; }, UpdatePlayerBeam, {rpanel()}},
        {"ship with flame frame 2 from distance 70",
         [] { FlameFrame = 2; }, UpdatePlayerShip,
         {at(Asset::MYME1F1, PX, PY, 120, 0, 180, 80), at(Asset::MYME1, PX, PY, 180, 0, 240, 70)}},
        {"ship alone before distance 70",
         [] { StageDistance = 69.9f; }, UpdatePlayerShip,
         {at(Asset::MYME1, PX, PY, 180, 0, 240, 70)}},
        {"mouse control: drawn where the ship was, before it goes to the cursor",
         [] {
             // Under mouse control the ship is drawn at its old position with flame source x 0 to
             // 60, before moving toward the cursor.
             KeyboardControl = 0;
             MouseControl = 1;
             MouseX = FieldOffsetX + 60;
             MouseY = BottomShiftY + 200;
         },
         UpdatePlayerShip,
         {at(Asset::MYME1F1, PX, PY, 0, 0, 60, 80), at(Asset::MYME1, PX, PY, 180, 0, 240, 70)}},
    };

    // Calls as readable lines: the picture's file, where, and from where.
    auto describe = [](const std::vector<SpriteCall>& sprites) {
        std::vector<std::string> lines;
        for (const SpriteCall& c : sprites) {
            // The slot is turned back into an asset index so each line names the picture's file.
            const int asset = c.slot - SlotBase;
            // A slot outside the catalogue is shown by number instead of indexing past
            // AssetCatalogue.
            const std::string picture = asset >= 0 && asset < Asset::Count ? AssetCatalogue[asset].file
                                                                           : "slot " + std::to_string(c.slot);
            lines.push_back(picture + " at " + std::to_string(c.x) + ", " + std::to_string(c.y) + " from " +
                            std::to_string(c.left) + ", " + std::to_string(c.top) + ", " + std::to_string(c.right) +
                            ", " + std::to_string(c.bottom));
        }
        return lines;
    };
    // Every row starts from the same defaults: the ship at PX, PY plus 0.7, keyboard control,
    // distance 200, flame frame 0 and power level 0.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetStageState();
        ResetStagePools();
        PlayerX = float(PX) + 0.7f;   // drawers take the truncated corner
        PlayerY = float(PY) + 0.7f;
        KeyboardControl = 1;
        MouseControl = 0;
        StageDistance = 200.0f;
        FlameFrame = 0;
        PowerLevel = 0;
        // The arrangement runs after the defaults, so a row can override any of them.
        row.arrange();
        // The beam runs only at power level 1.
        if (row.draw == UpdatePlayerBeam) PowerLevel = 1;
        calls.Clear();
        row.draw();
        // Comparing lines of text rather than SpriteCall values makes a mismatch show the file,
        // place and source of each call.
        EXPECT_EQ(describe(calls.sprites), describe(row.expected));
    }
}

}  // namespace
