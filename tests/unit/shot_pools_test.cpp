// The bosses' enemy-shot pools: every pool's constants checked through what its
// launcher, mover and timer do, the edges where shots retire, the hit boxes,
// and the attack timelines that launch them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "build_config.h"
#include "engine/elSystem.h"
#include "game/model.h"
#include "game/stage_pools.h"
#include "stages/shot_pools.h"

namespace {

namespace P = ShotPoolId;
constexpr float Pi = std::numbers::pi_v<float>;
// One 60th of a second; movers scale each step by FrameSeconds, so every expected distance below
// is speed times a multiple of this value.
constexpr float Frame = 1.0f / 60.0f;

// PlayerAlive starts at 0, so no mover can record a hit unless a test sets it to 1 first. The
// pools are reset before and after each test, so each test starts from parked records.
class ShotPools : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStagePools();
        FrameSeconds = Frame;
        PlayerAlive = 0;
        PlayerX = 400;
        PlayerY = 500;
        // Where the bosses stand in play, centred on the play field.
        BossOne.x = FieldOffsetX - 40;
        BossOne.y = 0;
        BossTwo.x = FieldOffsetX - 70;
        BossTwo.y = 20;
    }
    // Resetting again keeps records moved by one test from reaching another test through the
    // shared global pools.
    void TearDown() override { ResetStagePools(); }
};

ShotRecord* Shots(int pool) { return EnemyShotPools[pool].shots; }
SmallShotRecord* Small(int pool) { return EnemyShotPools[pool].smallShots; }
FanShotRecord* Fans(int pool) { return EnemyShotPools[pool].fanShots; }
RingShotRecord* Rings(int pool) { return EnemyShotPools[pool].ringShots; }
int Count(int pool) { return EnemyShotPools[pool].count; }

// Any record kind with x, y and active, addressed by pool and index.
struct RecordRef {
    float* x;
    float* y;
    int32_t* active;
};

// Pools of any other kind yield null pointers, so callers pass only shot, small, fan or ring
// pools.
RecordRef Record(int pool, int i) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    switch (p.kind) {
    case ShotPoolKind::Shot: return {&p.shots[i].x, &p.shots[i].y, &p.shots[i].active};
    case ShotPoolKind::Small: return {&p.smallShots[i].x, &p.smallShots[i].y, &p.smallShots[i].active};
    case ShotPoolKind::Fan: return {&p.fanShots[i].x, &p.fanShots[i].y, &p.fanShots[i].active};
    case ShotPoolKind::Ring: return {&p.ringShots[i].x, &p.ringShots[i].y, &p.ringShots[i].active};
    default: return {nullptr, nullptr, nullptr};
    }
}

// Indices come back in ascending order, which allows exact comparison against an expected vector.
std::vector<int> ActiveRecords(int pool) {
    std::vector<int> active;
    for (int i = 0; i < Count(pool); ++i)
        if (*Record(pool, i).active) active.push_back(i);
    return active;
}

// Only the active flag is cleared; positions, angles and counters stay, so a relaunch is seen
// writing them again.
void Deactivate(int pool) {
    for (int i = 0; i < Count(pool); ++i) *Record(pool, i).active = 0;
}

// ---------------------------------------------------------------------------
// Aimed volleys.

struct VolleyCase {
    int pool;
    int stage;
    // Muzzle x offset from the boss; the muzzle y is always boss y plus 100.
    float muzzle;
    // The aim point lies this far to the right of the player, so putting the player this far left
    // of the muzzle aims straight down.
    float aimShift;
    int steps;   // angle offset in pi/10
};

// Stage 1 volleys fire from BossOne and stage 2 volleys from BossTwo.
const VolleyCase Volleys[] = {
    {P::PoolA02, 1, 105, 15, 0},  {P::PoolA03, 1, 85, 15, 1},   {P::PoolA04, 1, 85, 9, 0},
    {P::PoolA05, 1, 85, 9, -1},   {P::PoolA06, 1, 325, 15, 1},  {P::PoolA07, 1, 325, 15, 0},
    {P::PoolA08, 1, 325, 15, -1}, {P::PoolA10, 1, 305, 15, 0},  {P::PoolB08, 2, 355, 15, 0},
    {P::PoolB09, 2, 355, 15, 1},  {P::PoolB10, 2, 355, 15, 2},  {P::PoolB11, 2, 115, 15, 3},
    {P::PoolB12, 2, 115, 15, 2},  {P::PoolB13, 2, 115, 15, 1},  {P::PoolB14, 2, 115, 15, 0},
    {P::PoolB15, 2, 115, 15, -1}, {P::PoolB16, 2, 115, 15, -2}, {P::PoolB17, 2, 355, 15, -3},
    {P::PoolB18, 2, 355, 15, -2}, {P::PoolB19, 2, 355, 15, -1},
};

// Speed of records 0 to 4 of a volley, in pixels per second.
const float SpeedsOne[5] = {260, 280, 300, 320, 340};
const float SpeedsTwo[5] = {170, 200, 230, 250, 270};

// With the aim point straight below the muzzle, every record starts at the muzzle with heading
// pi/2 plus its offset. Example: PoolA03 has offset 1, so the heading is 0.6 pi, and record 0 at
// 260 moves 13 px along it in three frames.
TEST_F(ShotPools, EveryVolleyLeavesItsMuzzleAimedWithItsOffsetAndSpeeds) {
    for (const VolleyCase& c : Volleys) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        const BossState& boss = c.stage == 1 ? BossOne : BossTwo;
        const float* speeds = c.stage == 1 ? SpeedsOne : SpeedsTwo;
        const float mx = boss.x + c.muzzle, my = boss.y + 100;
        // Aim point straight below the muzzle: the heading is pi/2 plus the offset.
        PlayerX = mx - c.aimShift;
        PlayerY = my + 300;
        FireAimedVolley(c.pool);
        const float heading = Pi / 2 + c.steps * Pi / 10;
        for (int k = 0; k < 5; ++k) {
            const ShotRecord& s = Shots(c.pool)[k];
            EXPECT_EQ(s.active, 1);
            EXPECT_FLOAT_EQ(s.x, mx);
            EXPECT_FLOAT_EQ(s.y, my);
            EXPECT_FLOAT_EQ(s.speed, speeds[k]);
            EXPECT_NEAR(s.angle, heading, 1e-5);
        }
        for (int f = 0; f < 3; ++f) UpdateShotPool(c.pool);
        for (int k = 0; k < 5; ++k) {
            const ShotRecord& s = Shots(c.pool)[k];
            EXPECT_NEAR(s.x, mx + 3 * Frame * speeds[k] * std::cos(heading), 1e-3);
            EXPECT_NEAR(s.y, my + 3 * Frame * speeds[k] * std::sin(heading), 1e-3);
        }
    }
}

// With the aim point straight above, the base heading is 1.5 pi. PoolB10's offset adds 0.2 pi, and
// the expected 1.7 pi shows that no reduction into a range occurs.
TEST_F(ShotPools, VolleyAimedStraightUpHeadsThreeHalvesPiPlusItsOffset) {
    const float mx = BossTwo.x + 355, my = BossTwo.y + 100;
    PlayerX = mx - 15;
    PlayerY = my - 200;
    FireAimedVolley(P::PoolB10);
    EXPECT_NEAR(Shots(P::PoolB10)[0].angle, 1.5f * Pi + 2 * Pi / 10, 1e-5);
}

// The volley keeps all five records active until record 0 leaves the screen, even when faster
// records are already past the bottom. Firing again meanwhile changes nothing, and once it ends
// the records neither move nor block the next launch.
TEST_F(ShotPools, VolleyRefiresOnlyAfterRecordZeroHasLeft) {
    const int pool = P::PoolA07;
    PlayerX = BossOne.x + 325 - 15;
    // BossOne stands at y 0, so the muzzle is at y 100 and the shots fly straight down.
    PlayerY = 900;   // straight down from the muzzle at y 100
    FireAimedVolley(pool);
    ShotRecord* s = Shots(pool);
    // Fly until the fastest record has left but record 0 has not.
    for (int f = 0; f < 600 && s[4].y <= BuildScreenHeight; ++f) UpdateShotPool(pool);
    ASSERT_LE(s[0].y, BuildScreenHeight);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s[k].active, 1) << k;
    const ShotRecord before[5] = {s[0], s[1], s[2], s[3], s[4]};
    PlayerX = 100;   // a new aim point must not change the flying volley
    FireAimedVolley(pool);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s[k].x, before[k].x);
        EXPECT_EQ(s[k].angle, before[k].angle);
        EXPECT_EQ(s[k].speed, before[k].speed);
    }
    for (int f = 0; f < 600 && s[0].y <= BuildScreenHeight; ++f) UpdateShotPool(pool);
    // The whole volley ends with record 0 and stays where it is.
    const float lastY = s[0].y;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s[k].active, 0) << k;
    UpdateShotPool(pool);
    EXPECT_EQ(s[0].y, lastY);
    // The relaunch starts again from the muzzle at y 100.
    FireAimedVolley(pool);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s[k].active, 1);
        EXPECT_FLOAT_EQ(s[k].y, 100);
    }
}

// Offsets of a shot's corner from the ship's corner, and whether they touch.
struct Offset {
    float dx, dy;
    bool hits;
};

// Puts record 0 of a pool (still, at a place where no mover retires it) at the
// offset and says whether one mover pass cleared PlayerAlive.
bool HitsAt(int pool, float dx, float dy) {
    PlayerX = 300;
    PlayerY = 300;
    PlayerAlive = 1;
    RecordRef r = Record(pool, 0);
    *r.x = PlayerX + dx;
    *r.y = PlayerY + dy;
    *r.active = 1;
    const float saved = FrameSeconds;
    FrameSeconds = 0;
    UpdateShotPool(pool);
    FrameSeconds = saved;
    return PlayerAlive == 0;
}

// The eight probes just inside and just outside the four sides of a box.
std::vector<Offset> Corners(float left, float right, float top, float bottom) {
    // The first four probes sit on the box corners and must hit; the last four are 0.1 px outside
    // one side and must miss.
    return {
        {left, top, true},
        {right, bottom, true},
        {left, bottom, true},
        {right, top, true},
        {left - 0.1f, top, false},
        {right + 0.1f, bottom, false},
        {left, top - 0.1f, false},
        {right, bottom + 0.1f, false},
    };
}

// A volley shot's corner hits for x offsets 0 to 30 and y offsets 10 to 30, edges included. Record
// 0's speed is zeroed first.
TEST_F(ShotPools, VolleyHitBoxIsClosedOnAllSides) {
    for (const VolleyCase& c : Volleys) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        Shots(c.pool)[0].speed = 0;
        for (const Offset& o : Corners(0, 30, 10, 30))
            EXPECT_EQ(HitsAt(c.pool, o.dx, o.dy), o.hits) << o.dx << ", " << o.dy;
        // Half a pixel above the top edge at 10 misses even at the box's middle x.
        EXPECT_FALSE(HitsAt(c.pool, 15, 9.5f));
    }
}

// A hit only clears PlayerAlive. Every record stays active and keeps moving, and with PlayerAlive
// already 0 the shots still move.
TEST_F(ShotPools, FirstVolleyHitClearsPlayerAliveAndTheShotsFlyOn) {
    const int pool = P::PoolA02;
    PlayerX = 300;
    PlayerY = 300;
    FireAimedVolley(pool);
    ShotRecord* s = Shots(pool);
    for (int k = 0; k < 5; ++k) {
        // Offset 15, 20 is inside the volley box; heading pi/2 moves every record straight down.
        s[k].x = PlayerX + 15;
        s[k].y = PlayerY + 20;
        s[k].angle = Pi / 2;
    }
    PlayerAlive = 1;
    UpdateShotPool(pool);
    EXPECT_EQ(PlayerAlive, 0);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s[k].active, 1);
        EXPECT_GT(s[k].y, PlayerY + 20);
    }
    // A volley that finds the player already hit flies and tests nothing.
    PlayerAlive = 0;
    const float y = s[0].y;
    UpdateShotPool(pool);
    EXPECT_GT(s[0].y, y);
    EXPECT_EQ(PlayerAlive, 0);
}

// ---------------------------------------------------------------------------
// Falling pools.

struct FallingCase {
    int pool;
    // Fall speed in pixels per second, applied only to active records.
    float fall;
    // Records form groups of this size; record i takes sideways speed sideways[i % group].
    int group;
    std::vector<float> sideways;
    // Hit box of the shot's corner relative to the ship's corner, closed on all sides.
    float left, right, top, bottom;
};

const std::vector<FallingCase>& FallingCases() {
    static const std::vector<FallingCase> cases = {
        {P::PoolA11, 200, 7, {-210, -140, -70, 0, 70, 140, 210}, -10, 30, 0, 30},
        {P::PoolA12, 250, 2, {-120, 120}, 0, 20, 0, 20},
        {P::PoolA13, 280, 1, {0}, 0, 20, 0, 20},
        {P::PoolA14, 200, 1, {0}, 10, 30, 20, 30},
        {P::PoolA15, 200, 1, {0}, 10, 30, 20, 30},
        {P::PoolA35, 120, 3, {30, 60, 90}, 10, 30, 20, 30},
        {P::PoolA36, 120, 3, {-30, -60, -90}, 10, 30, 20, 30},
        {P::PoolB20, 130, 5, {-100, -50, 0, 50, 100}, 10, 30, 20, 30},
        {P::PoolB21, 250, 2, {-120, 120}, 0, 20, 0, 20},
        {P::PoolB22, 280, 1, {0}, 0, 20, 0, 20},
        {P::PoolB23, 120, 5, {-100, -50, 0, 50, 100}, 0, 20, 0, 20},
        {P::PoolB24, 120, 5, {-100, -50, 0, 50, 100}, 0, 20, 0, 20},
        {P::PoolB25, 120, 5, {-100, -50, 0, 50, 100}, 0, 20, 0, 20},
        {P::PoolB26, 120, 5, {-100, -50, 0, 50, 100}, 0, 20, 0, 20},
        {P::PoolB27, 180, 5, {-100, 0, 0, 0, 100}, 10, 30, 20, 30},
        {P::PoolB28, 180, 5, {-100, 0, 0, 0, 100}, 10, 30, 20, 30},
        {P::PoolB57, 140, 2, {-30, 30}, 14, 30, 24, 30},
        {P::PoolB58, 140, 2, {-30, 30}, 14, 30, 24, 30},
        {P::PoolB59, 140, 2, {-30, 30}, 14, 30, 24, 30},
        {P::PoolB60, 120, 3, {-39, 0, 39}, 14, 30, 24, 30},
        {P::PoolB61, 120, 3, {-39, 0, 39}, 14, 30, 24, 30},
        {P::PoolB62, 120, 3, {-39, 0, 39}, 14, 30, 24, 30},
        {P::PoolB63, 120, 3, {-39, 0, 39}, 14, 30, 24, 30},
        {P::PoolB64, 120, 3, {-39, 0, 39}, 14, 30, 24, 30},
        {P::PoolB65, 110, 4, {-28, 28, -80, 80}, 14, 30, 24, 30},
    };
    return cases;
}

// Only odd records are active, yet every record drifts sideways by its place in the group.
// Example: PoolA12 record 3 has place 1, so it moves 300 + 6 = 306 and 100 + 12.5 = 112.5 in three
// frames.
TEST_F(ShotPools, EveryFallingPoolFallsAndFansOutByPlaceInGroup) {
    for (const FallingCase& c : FallingCases()) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        SmallShotRecord* s = Small(c.pool);
        const int n = Count(c.pool);
        for (int i = 0; i < n; ++i) {
            s[i].x = 300;
            s[i].y = 100;
            s[i].active = i % 2;   // idle records drift sideways too, but do not fall
        }
        for (int f = 0; f < 3; ++f) UpdateShotPool(c.pool);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(s[i].x, 300 + 3 * Frame * c.sideways[i % c.group], 1e-3) << i;
            EXPECT_NEAR(s[i].y, i % 2 ? 100 + 3 * Frame * c.fall : 100, 1e-3) << i;
        }
    }
}

// With FrameSeconds 0 nothing moves, so the only cut is y greater than BuildScreenHeight; no other
// edge retires a falling shot. A retired record goes to ParkedX, ParkedY and registers no hit.
TEST_F(ShotPools, FallingShotsRetireOnlyBelowTheBottomEdgeBeforeTheirHitTest) {
    FrameSeconds = 0;
    for (const FallingCase& c : FallingCases()) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        SmallShotRecord* s = Small(c.pool);
        // Far off every side but the bottom, and exactly on the bottom edge, a
        // shot flies on; just past the bottom edge it retires. The ship stands
        // with the shot at the corner of its hit box every time: a shot that
        // flies on touches it, a retired one must not.
        const struct { float x, y; bool stays; } places[] = {
            {-900, 100, true}, {BuildScreenWidth + 900.0f, 100, true}, {300, -900, true},
            {300, float(BuildScreenHeight), true}, {300, BuildScreenHeight + 0.5f, false},
        };
        for (const auto& p : places) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            // The brace order is frame, volleyCounter, x, y, active, so frame and counter keep
            // their values.
            s[0] = {s[0].frame, s[0].volleyCounter, p.x, p.y, 1};
            PlayerX = p.x - c.left;
            PlayerY = p.y - c.top;
            PlayerAlive = 1;
            UpdateShotPool(c.pool);
            EXPECT_EQ(s[0].active, p.stays ? 1 : 0);
            EXPECT_EQ(PlayerAlive, p.stays ? 0 : 1);
            if (!p.stays) {
                EXPECT_EQ(s[0].x, ParkedX);
                EXPECT_EQ(s[0].y, ParkedY);
            }
        }
    }
}

// PoolB57's left edge at 14 is hit exactly; 13.9 misses.
TEST_F(ShotPools, FallingHitBoxesAreClosedOnAllSides) {
    for (const FallingCase& c : FallingCases()) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        for (const Offset& o : Corners(c.left, c.right, c.top, c.bottom))
            EXPECT_EQ(HitsAt(c.pool, o.dx, o.dy), o.hits) << o.dx << ", " << o.dy;
    }
    EXPECT_TRUE(HitsAt(P::PoolB57, 14, 30));
    EXPECT_FALSE(HitsAt(P::PoolB57, 13.9f, 30));
}

// Three shots inside PoolA14's box all hit in one pass, and all stay active.
TEST_F(ShotPools, FirstFallingHitClearsPlayerAliveAndNothingElseChanges) {
    FrameSeconds = 0;
    PlayerX = 300;
    PlayerY = 300;
    PlayerAlive = 1;
    SmallShotRecord* s = Small(P::PoolA14);
    // Brace order frame, volleyCounter, x, y, active; offset 20, 25 lies inside the 10 to 30 by 20
    // to 30 box.
    for (int i = 0; i < 3; ++i) s[i] = {0, 0, PlayerX + 20, PlayerY + 25, 1};
    UpdateShotPool(P::PoolA14);
    EXPECT_EQ(PlayerAlive, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s[i].active, 1);
    // With the player already hit the shots still fall and retire.
    FrameSeconds = Frame;
    // Starting exactly on the bottom edge, the shot falls first and is then past the edge, so it
    // retires in this same pass.
    s[0].y = BuildScreenHeight;
    UpdateShotPool(P::PoolA14);
    EXPECT_EQ(s[0].active, 0);
    EXPECT_GT(s[1].y, PlayerY + 25);
}

// ---------------------------------------------------------------------------
// Fan and ring pools.

struct FlightCase {
    int pool;
    // +1 moves along the stored heading, -1 against it.
    float direction;
    // How far past the left and top edges a shot may be and still fly; the right and bottom edges
    // have no margin.
    float margin;
    // Selects the 40 px box, x -10 to 30 and y 0 to 30, instead of x 10 to 30 and y 20 to 30.
    bool large;
};

const FlightCase Flights[] = {
    {P::PoolA19, 1, 20, false},  {P::PoolA20, 1, 20, false},  {P::PoolA21, 1, 20, false},
    {P::PoolA22, 1, 40, true},   {P::PoolA29, -1, 20, false}, {P::PoolA30, 1, 20, false},
    {P::PoolA31, -1, 20, false}, {P::PoolA32, 1, 20, false},  {P::PoolA33, 1, 20, false},
    {P::PoolA34, -1, 20, false}, {P::PoolB40, 1, 40, true},   {P::PoolB41, 1, 40, true},
    {P::PoolB42, 1, 40, true},   {P::PoolB43, 1, 40, true},   {P::PoolB44, 1, 40, true},
    {P::PoolB45, 1, 40, true},   {P::PoolB46, 1, 40, true},   {P::PoolB48, 1, 20, false},
    {P::PoolB49, 1, 20, false},
};

// Sets record 0 of a fan or ring pool flying.
void Fly(int pool, float x, float y, float angle, float speed) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    if (p.kind == ShotPoolKind::Fan) {
        FanShotRecord& r = p.fanShots[0];
        r.x = x, r.y = y, r.angle = angle, r.speed = speed, r.active = 1;
    } else {
        RingShotRecord& r = p.ringShots[0];
        r.x = x, r.y = y, r.angle = angle, r.speed = speed, r.active = 1;
    }
}

// At 120 px per second for three frames the shot covers 6 px, so PoolA29 at direction -1 ends up 6
// px back along pi/3.
TEST_F(ShotPools, EveryFanAndRingPoolFliesAlongOrAgainstItsHeading) {
    for (const FlightCase& c : Flights) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        Fly(c.pool, 300, 300, Pi / 3, 120);
        for (int f = 0; f < 3; ++f) UpdateShotPool(c.pool);
        RecordRef r = Record(c.pool, 0);
        EXPECT_NEAR(*r.x, 300 + c.direction * 6 * std::cos(Pi / 3), 1e-3);
        EXPECT_NEAR(*r.y, 300 + c.direction * 6 * std::sin(Pi / 3), 1e-3);
        // Idle records are neither moved nor tested.
        RecordRef idle = Record(c.pool, 1);
        EXPECT_EQ(*idle.x, ParkedX);
        EXPECT_EQ(*idle.y, ParkedY);
    }
}

// x equal to the width or y equal to the height keeps flying, one pixel more retires. At the left
// and top, minus the margin keeps flying and one pixel further retires. A retired shot registers
// no hit.
TEST_F(ShotPools, FanAndRingShotsRetireBeyondTheScreenByTheirMarginBeforeTheirHitTest) {
    FrameSeconds = 0;
    for (const FlightCase& c : Flights) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        const float w = BuildScreenWidth, h = BuildScreenHeight, m = c.margin;
        const struct { float x, y; bool stays; } places[] = {
            {w, 100, true},       {100, h, true},        {-m, 100, true},       {100, -m, true},
            {w + 1, 100, false},  {100, h + 1, false},   {-m - 1, 100, false},  {100, -m - 1, false},
        };
        // The ship stands with the shot at the corner of its hit box: a shot
        // that flies on touches it, a retired one must not.
        const float left = c.large ? -10 : 10, top = c.large ? 0 : 20;
        for (const auto& p : places) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            Fly(c.pool, p.x, p.y, 0, 0);
            PlayerX = p.x - left;
            PlayerY = p.y - top;
            PlayerAlive = 1;
            UpdateShotPool(c.pool);
            RecordRef r = Record(c.pool, 0);
            EXPECT_EQ(*r.active, p.stays ? 1 : 0);
            EXPECT_EQ(PlayerAlive, p.stays ? 0 : 1);
            if (!p.stays) {
                EXPECT_EQ(*r.y, ParkedY);
            }
        }
    }
}

// Fly zeroes record 0's angle and speed before HitsAt puts it at each probe.
TEST_F(ShotPools, FanAndRingHitBoxesAreClosedOnAllSides) {
    for (const FlightCase& c : Flights) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        const auto box = c.large ? Corners(-10, 30, 0, 30) : Corners(10, 30, 20, 30);
        for (const Offset& o : box) {
            Fly(c.pool, 0, 0, 0, 0);
            EXPECT_EQ(HitsAt(c.pool, o.dx, o.dy), o.hits) << o.dx << ", " << o.dy;
        }
    }
}

// Offsets of a shot from the ship in the middle of the pool's hit box.
Offset InsideHitBox(int pool) {
    for (const FallingCase& c : FallingCases())
        if (c.pool == pool) return {(c.left + c.right) / 2, (c.top + c.bottom) / 2, true};
    for (const FlightCase& c : Flights)
        if (c.pool == pool) return c.large ? Offset{10, 15, true} : Offset{20, 25, true};
    return {15, 20, true};   // every volley has the same box
}

TEST_F(ShotPools, AHitLeavesTheShotsOfEveryLaterPoolInFlight) {
    // A shot that touches the ship clears PlayerAlive and flies on, and
    // nothing between the pools of a frame sets PlayerAlive again. So once one
    // pool has hit, the ship stays hit through the rest of the frame, and the
    // later pools' shots inside their own boxes stay in flight where they are.
    // Each pool of each stage's frame order in turn is the one that hits; the
    // pools before it have nothing near.
    FrameSeconds = 0;   // every shot stays where it is put
    PlayerX = 300;
    PlayerY = 300;
    const std::vector<int> orders[] = {
        {std::begin(StageOneShotPoolOrder), std::end(StageOneShotPoolOrder)},
        {std::begin(StageTwoShotPoolOrder), std::end(StageTwoShotPoolOrder)},
    };
    for (const std::vector<int>& order : orders) {
        for (size_t hit = 0; hit < order.size(); ++hit) {
            SCOPED_TRACE(testing::Message() << "hit by " << EnemyShotPools[order[hit]].name);
            ResetStagePools();
            // Only the hitting pool and the pools after it get a shot on the ship; earlier pools
            // keep their parked records.
            for (size_t k = hit; k < order.size(); ++k) {
                const Offset o = InsideHitBox(order[k]);
                RecordRef r = Record(order[k], 0);
                *r.x = PlayerX + o.dx;
                *r.y = PlayerY + o.dy;
                *r.active = 1;
            }
            PlayerAlive = 1;
            for (size_t k = 0; k < order.size(); ++k) {
                UpdateShotPool(order[k]);
                // PlayerAlive stays 1 through the pools before the hitting one and is 0 from that
                // pool on.
                ASSERT_EQ(PlayerAlive, k < hit ? 1 : 0) << "after " << EnemyShotPools[order[k]].name;
            }
            for (size_t k = hit; k < order.size(); ++k) {
                const Offset o = InsideHitBox(order[k]);
                RecordRef r = Record(order[k], 0);
                EXPECT_EQ(*r.active, 1) << EnemyShotPools[order[k]].name;
                EXPECT_EQ(*r.x, PlayerX + o.dx) << EnemyShotPools[order[k]].name;
                EXPECT_EQ(*r.y, PlayerY + o.dy) << EnemyShotPools[order[k]].name;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Volley timers.

struct TimerCase {
    int pool;
    // The counter goes back to restart when it reaches wrap, so one cycle is wrap minus restart
    // calls.
    int wrap, restart;
    int group;
    // Counter value j launches records j * group to j * group + group - 1.
    std::vector<int> triggers;
};

const std::vector<TimerCase>& TimerCases() {
    // Spiral triggers are 10, 20 and so on up to 350, 35 values.
    static const std::vector<int> spiral = [] {
        std::vector<int> t;
        for (int k = 0; k < 35; ++k) t.push_back(10 * (k + 1));
        return t;
    }();
    static const std::vector<TimerCase> cases = {
        {P::PoolA11, 140, 0, 7, {25, 50, 75, 100, 125}},
        {P::PoolA12, 150, 0, 2, {10, 20, 30, 70, 80, 90, 130, 140}},
        {P::PoolA13, 150, 0, 2, {10, 20, 30, 70, 80, 90, 130, 140}},
        {P::PoolA14, 140, 0, 2, {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}},
        {P::PoolA15, 140, 0, 2, {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}},
        {P::PoolA19, 150, 0, 7, {30, 60, 90, 120}},
        {P::PoolA20, 130, 0, 7, {20, 40, 60, 80, 100}},
        {P::PoolA21, 260, 0, 5, {40, 80, 120, 160, 200}},
        {P::PoolA22, 260, 0, 5, {40, 80, 120, 160, 200}},
        {P::PoolA29, 360, 10, 1, spiral},
        {P::PoolA30, 360, 10, 1, spiral},
        {P::PoolA31, 360, 10, 1, spiral},
        {P::PoolA32, 360, 10, 1, spiral},
        {P::PoolA33, 360, 10, 1, spiral},
        {P::PoolA34, 360, 10, 1, spiral},
        {P::PoolA35, 800, 0, 3, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}},
        {P::PoolA36, 800, 0, 3, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}},
        {P::PoolB20, 230, 0, 5, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        {P::PoolB21, 150, 0, 2, {10, 20, 30, 70, 80, 90, 130, 140}},
        {P::PoolB22, 150, 0, 2, {10, 20, 30, 70, 80, 90, 130, 140}},
        {P::PoolB23, 860, 0, 5, {80, 160, 240, 320, 400, 480, 560, 640, 720, 800}},
        {P::PoolB24, 860, 0, 5, {80, 160, 240, 320, 400, 480, 560, 640, 720, 800}},
        {P::PoolB25, 260, 0, 5, {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}},
        {P::PoolB26, 260, 0, 5, {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}},
        {P::PoolB27, 150, 0, 5, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {P::PoolB28, 150, 0, 5, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {P::PoolB40, 260, 0, 11, {40, 80, 120, 160, 200}},
        {P::PoolB41, 260, 0, 11, {40, 80, 120, 160, 200}},
        {P::PoolB42, 260, 0, 11, {40, 80, 120, 160, 200}},
        {P::PoolB43, 260, 0, 3, {40, 80, 120, 160, 200}},
        {P::PoolB44, 260, 0, 3, {40, 80, 120, 160, 200}},
        {P::PoolB45, 260, 0, 7, {40, 80, 120, 160, 200}},
        {P::PoolB46, 260, 0, 7, {40, 80, 120, 160, 200}},
        {P::PoolB48, 200, 0, 12, {30, 50, 90, 110, 130, 150}},
        {P::PoolB49, 200, 0, 12, {30, 50, 90, 110, 130, 150}},
    };
    return cases;
}

// The counter is modelled here: each call adds 1 and resets to restart at wrap. Records are
// deactivated after each call so every trigger finds its group free. Example: PoolA11 at count 100
// launches records 21 to 27; a spiral wraps to 10, which is itself a trigger, so it fires on the
// wrapping call.
TEST_F(ShotPools, EveryTimerFiresEachGroupAtItsTriggerInEveryCycle) {
    for (const TimerCase& c : TimerCases()) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        const int cycle = c.wrap - c.restart;
        int count = 0;
        int launches = 0;
        // Two cycles and a bit, the flying records retired after every call.
        for (int call = 1; call <= c.wrap + cycle + 20; ++call) {
            count += 1;
            if (count >= c.wrap) count = c.restart;
            RunVolleyTimer(c.pool);
            std::vector<int> expected;
            for (size_t j = 0; j < c.triggers.size(); ++j)
                if (count == c.triggers[j])
                    for (int i = 0; i < c.group; ++i) expected.push_back(int(j) * c.group + i);
            ASSERT_EQ(ActiveRecords(c.pool), expected) << "call " << call;
            launches += int(expected.size());
            Deactivate(c.pool);
        }
        // About two cycles run, so every group must have launched at least twice.
        EXPECT_GE(launches, 2 * int(c.triggers.size()) * c.group);
    }
}

TEST_F(ShotPools, TimerFirstTriggersAndWrapCounts) {
    auto firstLaunch = [](int pool) {
        for (int call = 1; call < 1000; ++call) {
            RunVolleyTimer(pool);
            if (!ActiveRecords(pool).empty()) return call;
        }
        return -1;
    };
    // The first launches fall on the first trigger: call 25 for PoolA11 and call 80 for PoolB23.
    EXPECT_EQ(firstLaunch(P::PoolA11), 25);
    EXPECT_EQ(firstLaunch(P::PoolB23), 80);
    // A per-record count shows 0, not W, on its wrapping call and fires nothing.
    for (int call = 1; call <= 139; ++call) RunVolleyTimer(P::PoolA14);
    EXPECT_EQ(Small(P::PoolA14)[0].volleyCounter, 139);
    RunVolleyTimer(P::PoolA14);
    EXPECT_EQ(Small(P::PoolA14)[0].volleyCounter, 0);
    // The spiral counter reads 1 after the first call and wraps from 359 to 10.
    RunVolleyTimer(P::PoolA29);
    EXPECT_EQ(BossOneVolleyCounters[0], 1);
    for (int call = 2; call <= 360; ++call) RunVolleyTimer(P::PoolA29);
    EXPECT_EQ(BossOneVolleyCounters[0], 10);
}

// PoolA21 launches group 0 at call 40. At call 300 the counter reads 40 again, but group 0 still
// flies, so it keeps its old x even though the boss moved. The four other triggers of the first
// cycle add 20 records, 25 in all.
TEST_F(ShotPools, TimerCountsOnWhenItsGroupStillFlies) {
    const int pool = P::PoolA21;
    for (int call = 1; call <= 40; ++call) RunVolleyTimer(pool);
    ASSERT_EQ(ActiveRecords(pool), (std::vector<int>{0, 1, 2, 3, 4}));
    const float x = Fans(pool)[0].x;
    BossOne.x += 50;
    // The first group still flies at its trigger of the next cycle: left alone.
    for (int call = 41; call <= 300; ++call) RunVolleyTimer(pool);
    EXPECT_EQ(Fans(pool)[0].x, x);
    EXPECT_EQ(Fans(pool)[0].volleyCounter, 40);
    EXPECT_EQ(ActiveRecords(pool).size(), 25u);
}

// ---------------------------------------------------------------------------
// Emitters.

TEST_F(ShotPools, ColumnArcsLaunchInOneColumnAndRewriteTheirGroupsHeights) {
    const struct {
        int pool;
        int stage;
        float d;
        std::vector<float> heights;
    } arcs[] = {
        {P::PoolA11, 1, 200, {154, 183, 194, 200, 194, 183, 154}},
        {P::PoolA35, 1, 90, {90, 113, 120}},
        {P::PoolA36, 1, 330, {90, 113, 120}},
        {P::PoolB20, 2, 240, {110, 133, 140, 133, 110}},
        {P::PoolB23, 2, 200, {60, 83, 90, 83, 60}},
        {P::PoolB24, 2, 260, {60, 83, 90, 83, 60}},
        {P::PoolB25, 2, 110, {60, 83, 90, 83, 60}},
        {P::PoolB26, 2, 350, {60, 83, 90, 83, 60}},
    };
    for (const auto& a : arcs) {
        SCOPED_TRACE(EnemyShotPools[a.pool].name);
        const BossState& boss = a.stage == 1 ? BossOne : BossTwo;
        const int g = int(a.heights.size());
        SmallShotRecord* s = Small(a.pool);
        // The second group is used so the expected heights depend on the record's place in its
        // group, not on its index.
        const int f = g;   // the second group
        for (int i = f; i < f + g; ++i) EmitPoolShot(a.pool, i, f);
        for (int j = 0; j < g; ++j) {
            EXPECT_EQ(s[f + j].active, 1);
            EXPECT_FLOAT_EQ(s[f + j].x, boss.x + a.d);
            EXPECT_FLOAT_EQ(s[f + j].y, boss.y + a.heights[j]);
        }
        // A later launch in the group puts the flying ones back to their
        // heights and leaves their x.
        s[f].x += 33;
        s[f].y += 40;
        s[f + 1].active = 0;
        EmitPoolShot(a.pool, f + 1, f);
        EXPECT_FLOAT_EQ(s[f].y, boss.y + a.heights[0]);
        EXPECT_FLOAT_EQ(s[f].x, boss.x + a.d + 33);
        // A call for a flying record writes nothing at all.
        s[f].y += 40;
        EmitPoolShot(a.pool, f + 1, f);
        EXPECT_FLOAT_EQ(s[f].y, boss.y + a.heights[0] + 40);
    }
}

// Record f goes to the column centre minus the spread, f + 1 to the centre plus it, both at height
// h. Example: PoolA12 gives x 120 and 280 at y 130 from BossOne. Relaunching f puts f + 1 back in
// its column and leaves its y.
TEST_F(ShotPools, PairsLaunchSideBySideAndRewriteBothColumns) {
    const struct {
        int pool;
        int stage;
        float c, s, h;
    } pairs[] = {
        {P::PoolA12, 1, 200, 80, 130}, {P::PoolA13, 1, 200, 80, 130}, {P::PoolA14, 1, 210, 100, 170},
        {P::PoolA15, 1, 210, 135, 150}, {P::PoolB21, 2, 230, 80, 130}, {P::PoolB22, 2, 230, 80, 130},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(EnemyShotPools[p.pool].name);
        const BossState& boss = p.stage == 1 ? BossOne : BossTwo;
        SmallShotRecord* r = Small(p.pool);
        EmitPoolShot(p.pool, 4, 4);
        EmitPoolShot(p.pool, 5, 4);
        EXPECT_FLOAT_EQ(r[4].x, boss.x + p.c - p.s);
        EXPECT_FLOAT_EQ(r[5].x, boss.x + p.c + p.s);
        EXPECT_FLOAT_EQ(r[4].y, boss.y + p.h);
        EXPECT_FLOAT_EQ(r[5].y, boss.y + p.h);
        // Launching record f while f + 1 flies puts f + 1 back to its column.
        r[4].active = 0;
        r[5].x = 5;
        r[5].y = 77;
        EmitPoolShot(p.pool, 4, 4);
        EXPECT_FLOAT_EQ(r[5].x, boss.x + p.c + p.s);
        EXPECT_FLOAT_EQ(r[5].y, 77);
    }
}

// One call for record 10 activates only that record but writes the positions of all five. Example:
// PoolB27's record 12 goes to BossTwo.x + 120 at y + 80.
TEST_F(ShotPools, RowArcsLaunchFiveInAnArc) {
    const float dx[5] = {-44, -22, 0, 22, 44};
    const float dy[5] = {50, 73, 80, 73, 50};
    for (const auto& [pool, c] : {std::pair{int(P::PoolB27), 120.0f}, std::pair{int(P::PoolB28), 360.0f}}) {
        SCOPED_TRACE(EnemyShotPools[pool].name);
        EmitPoolShot(pool, 10, 10);
        SmallShotRecord* s = Small(pool);
        EXPECT_EQ(ActiveRecords(pool), std::vector<int>{10});
        for (int j = 0; j < 5; ++j) {
            EXPECT_FLOAT_EQ(s[10 + j].x, BossTwo.x + c + dx[j]);
            EXPECT_FLOAT_EQ(s[10 + j].y, BossTwo.y + dy[j]);
        }
    }
}

// Every launch here would need a record outside 0 to count - 1; the whole pool must stay as it
// was.
TEST_F(ShotPools, ALaunchWhoseGroupWouldRunPastItsPoolWritesNothing) {
    const struct {
        int pool;
        int i, f;
    } calls[] = {
        {P::PoolA35, 29, 28},   // column arc of 3 from record 28 of 30
        {P::PoolA12, 19, 19},   // pair from the last record
        {P::PoolB27, 49, 48},   // row of 5 from record 48 of 50
        {P::PoolB28, 0, -1},    // a group before the first record
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        const std::vector<SmallShotRecord> before(Small(c.pool), Small(c.pool) + Count(c.pool));
        EmitPoolShot(c.pool, c.i, c.f);
        for (int i = 0; i < Count(c.pool); ++i) {
            EXPECT_EQ(Small(c.pool)[i].active, before[i].active) << i;
            EXPECT_EQ(Small(c.pool)[i].x, before[i].x) << i;
            EXPECT_EQ(Small(c.pool)[i].y, before[i].y) << i;
        }
    }
}

// The middle record of each fan heads at the aim point and its neighbours step pi/15 (12 degrees)
// apart. Example: n = 7, j = 0 gives pi/2 - 3 pi/15.
TEST_F(ShotPools, AimedFansSpreadTwelveDegreesAroundTheShip) {
    const struct {
        int pool;
        int stage;
        float l, a, v;
        int n;
    } fans[] = {
        {P::PoolA19, 1, 210, 20, 200, 7}, {P::PoolA20, 1, 210, 20, 200, 7},  {P::PoolA21, 1, 210, 20, 220, 5},
        {P::PoolA22, 1, 200, 10, 220, 5}, {P::PoolB40, 2, 230, 10, 220, 11}, {P::PoolB41, 2, 100, 10, 220, 11},
        {P::PoolB42, 2, 360, 10, 220, 11}, {P::PoolB43, 2, 130, 10, 220, 3}, {P::PoolB44, 2, 330, 10, 220, 3},
        {P::PoolB45, 2, 110, 10, 220, 7}, {P::PoolB46, 2, 350, 10, 220, 7},
    };
    for (const auto& c : fans) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        const BossState& boss = c.stage == 1 ? BossOne : BossTwo;
        const float lx = boss.x + c.l, ly = boss.y + 130;
        // The aim point lies a pixels right of the player, so this places it straight below the
        // launch point.
        PlayerX = lx - c.a;   // aim point straight below the launch point
        PlayerY = ly + 200;
        const int f = c.n;    // the second group
        for (int i = f; i < f + c.n; ++i) EmitPoolShot(c.pool, i, f);
        for (int j = 0; j < c.n; ++j) {
            const FanShotRecord& s = Fans(c.pool)[f + j];
            EXPECT_FLOAT_EQ(s.x, lx);
            EXPECT_FLOAT_EQ(s.y, ly);
            EXPECT_FLOAT_EQ(s.speed, c.v);
            EXPECT_NEAR(s.angle, Pi / 2 + (j - (c.n - 1) / 2) * (Pi / 15), 1e-5) << j;
        }
        // Aim point straight above: the middle shot heads up.
        PlayerY = ly - 200;
        // Cleared so the lone relaunch of the middle record is not skipped as still flying.
        Deactivate(c.pool);
        EmitPoolShot(c.pool, (c.n - 1) / 2, 0);
        EXPECT_NEAR(Fans(c.pool)[(c.n - 1) / 2].angle, 1.5f * Pi, 1e-5);
    }
}

// Twelve records step pi/6 apart starting at the aim point; the second group repeats the same
// headings modulo 2 pi.
TEST_F(ShotPools, AimedRingsCircleThirtyDegreesApartFirstAtTheShip) {
    for (const auto& [pool, l] : {std::pair{int(P::PoolB48), 140.0f}, std::pair{int(P::PoolB49), 340.0f}}) {
        SCOPED_TRACE(EnemyShotPools[pool].name);
        const float lx = BossTwo.x + l, ly = BossTwo.y + 130;
        PlayerX = lx - 20;
        PlayerY = ly + 100;
        // The group start is 0 for records 0 to 11 and 12 for records 12 to 23.
        for (int i = 0; i < 24; ++i) EmitPoolShot(pool, i, (i / 12) * 12);
        const RingShotRecord* r = Rings(pool);
        EXPECT_NEAR(r[0].angle, Pi / 2, 1e-5);
        EXPECT_NEAR(r[3].angle, Pi, 1e-5);
        for (int j = 0; j < 12; ++j) {
            EXPECT_FLOAT_EQ(r[j].x, lx);
            EXPECT_FLOAT_EQ(r[j].y, ly);
            EXPECT_FLOAT_EQ(r[j].speed, 140);
            EXPECT_NEAR(std::remainder(r[12 + j].angle - r[j].angle, 2 * Pi), 0, 1e-4) << j;
            EXPECT_NEAR(r[j].angle, Pi / 2 + j * Pi / 6, 1e-5) << j;
        }
    }
}

// Record i turns by i times 10 degrees, with the sign set by t, from heading 0; record 9 is thus
// at plus or minus pi/2, whatever the ship's position.
TEST_F(ShotPools, SpiralsTurnTenDegreesPerRecordWhereverTheShipIs) {
    const struct {
        int pool;
        float l;
        int t;
    } spirals[] = {
        {P::PoolA29, 210, -1}, {P::PoolA30, 210, 1}, {P::PoolA31, 120, -1},
        {P::PoolA32, 300, 1},  {P::PoolA33, 120, 1}, {P::PoolA34, 300, -1},
    };
    for (const auto& c : spirals) {
        SCOPED_TRACE(EnemyShotPools[c.pool].name);
        for (int i = 0; i < 10; ++i) EmitPoolShot(c.pool, i, i);
        const FanShotRecord* s = Fans(c.pool);
        EXPECT_EQ(s[0].angle, 0);
        EXPECT_NEAR(s[9].angle, c.t * Pi / 2, 1e-5);
        EXPECT_FLOAT_EQ(s[9].x, BossOne.x + c.l);
        EXPECT_FLOAT_EQ(s[9].y, BossOne.y + 130);
        EXPECT_FLOAT_EQ(s[9].speed, 110);
    }
}

// ---------------------------------------------------------------------------
// Falling groups.

TEST_F(ShotPools, FallingGroupsLeaveTheirPointsBelowTheSecondBoss) {
    const struct {
        int pool;
        float dx, dy;
    } points[] = {
        {P::PoolB57, 0, 0},    {P::PoolB58, -30, -90}, {P::PoolB59, 30, -90},
        {P::PoolB60, 0, 0},    {P::PoolB61, -50, -50}, {P::PoolB62, 50, -50},
        {P::PoolB63, -80, -90}, {P::PoolB64, 80, -90}, {P::PoolB65, 0, 0},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(EnemyShotPools[p.pool].name);
        SmallShotRecord* s = Small(p.pool);
        s[1].active = 1;   // a flying record is left alone
        s[1].x = 7;
        LaunchFallingShotGroup(p.pool);
        for (int i = 0; i < Count(p.pool); ++i) {
            EXPECT_EQ(s[i].active, 1);
            if (i == 1) {
                EXPECT_EQ(s[i].x, 7);
                continue;
            }
            EXPECT_FLOAT_EQ(s[i].x, BossTwo.x + 242 + p.dx);
            EXPECT_FLOAT_EQ(s[i].y, BossTwo.y + 200 + p.dy);
        }
    }
}

// On each timeline count from 1 to 2300, all records launch for counts 1 to 30 and none after.
TEST_F(ShotPools, FallingGroupsLaunchOnTheFirstThirtyCountsOfEachCycle) {
    for (int k = 1; k <= 2300; ++k) {
        BossTwoTimeline = k;
        RunBossTwoAttackWindows();
        for (int pool = P::PoolB57; pool <= P::PoolB65; ++pool) {
            EXPECT_EQ(int(ActiveRecords(pool).size()), k <= 30 ? Count(pool) : 0) << k;
            Deactivate(pool);
        }
    }
}

// Neither frame order repeats a pool. Each pool other than the arm links appears in exactly one
// order, that of its own stage.
TEST(ShotPoolOrder, EachStageMovesAndDrawsExactlyItsOwnPools) {
    std::set<int> one(std::begin(StageOneShotPoolOrder), std::end(StageOneShotPoolOrder));
    std::set<int> two(std::begin(StageTwoShotPoolOrder), std::end(StageTwoShotPoolOrder));
    EXPECT_EQ(one.size(), std::size(StageOneShotPoolOrder));
    EXPECT_EQ(two.size(), std::size(StageTwoShotPoolOrder));
    for (int p = 0; p < P::Count; ++p) {
        const EnemyShotPool& pool = EnemyShotPools[p];
        if (pool.kind == ShotPoolKind::ArmLink) continue;   // the arms are the boss's
        EXPECT_EQ(one.count(p) + two.count(p), 1u) << pool.name;
        EXPECT_EQ(pool.stage == 1 ? one.count(p) : two.count(p), 1u) << pool.name;
    }
}

}  // namespace
