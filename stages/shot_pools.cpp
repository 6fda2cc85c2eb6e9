// The bosses' enemy-shot pools, one routine per family of like pools.
//
// A pool is a row of constants in the tables below: how it moves, where it
// retires, its hit box, its picture and cell, what launches it and when. The
// routines look up the pool's row and never name a pool; adding or changing a
// pattern means changing a row.
#include "stages/shot_pools.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/aim.h"
#include "game/assets.h"
#include "game/model.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr int PoolCount = ShotPoolId::Count;

namespace P = ShotPoolId;

// ---------------------------------------------------------------------------
// What the catalogue says about each pool, at compile time, so that the tables
// below can be checked against it.

struct CatalogueFacts {
    ShotPoolKind kind;
    int count;
    int stage;
    ShotPoolLauncher launcher;
};

constexpr std::array<CatalogueFacts, PoolCount> Catalogue = {{
#define VK_SHOT_POOL_FACTS(name, Record, kind, count, stage, launcher) \
    {ShotPoolKind::kind, count, stage, ShotPoolLauncher::launcher},
    VK_ENEMY_SHOT_POOLS(VK_SHOT_POOL_FACTS)
#undef VK_SHOT_POOL_FACTS
}};

// ---------------------------------------------------------------------------
// Shared pieces of the rows.

// Offsets of the shot's corner from the ship's corner that touch the ship,
// bounds included.
struct HitBox {
    float left, right;     // x - PlayerX
    float top, bottom;     // y - PlayerY
};

constexpr HitBox VolleyBox{0, 30, 10, 30};
constexpr HitBox SmallBox{10, 30, 20, 30};
constexpr HitBox LargeBox{-10, 30, 0, 30};
constexpr HitBox TightBox{0, 20, 0, 20};
constexpr HitBox GroupBox{14, 30, 24, 30};

bool Touches(float x, float y, const HitBox& box) {
    const float dx = x - PlayerX;
    const float dy = y - PlayerY;
    return dx >= box.left && dx <= box.right && dy >= box.top && dy <= box.bottom;
}

// How a record picks its source cell from the pool's picture.
enum class CellRule : uint8_t {
    Fixed,       // one cell (left, 0, left + width, height) for every record
    PerRecord,   // cell i mod cycle of a row of width-wide cells, fixed per record
    EvenOdd,     // even records the cell at left, odd ones the cell at oddLeft
    Animated,    // cell `frame` of a strip of cycle cells, advanced on every draw
};

struct Look {
    int asset;
    CellRule rule;
    int16_t width, height;
    int16_t left;
    int16_t oddLeft;
    int16_t cycle;
};

constexpr Look Fixed(int asset, int left, int width, int height) {
    return {asset, CellRule::Fixed, int16_t(width), int16_t(height), int16_t(left), 0, 1};
}
constexpr Look PerRecord(int asset, int size, int cycle) {
    return {asset, CellRule::PerRecord, int16_t(size), int16_t(size), 0, 0, int16_t(cycle)};
}
constexpr Look EvenOdd(int asset, int evenLeft, int oddLeft, int size) {
    return {asset, CellRule::EvenOdd, int16_t(size), int16_t(size), int16_t(evenLeft), int16_t(oddLeft), 1};
}
constexpr Look Animated(int asset, int size, int cells) {
    return {asset, CellRule::Animated, int16_t(size), int16_t(size), 0, 0, int16_t(cells)};
}

constexpr Look Strip20 = Animated(Asset::VAL20241, 20, 24);
constexpr Look Strip16 = Animated(Asset::VAL1, 16, 16);
constexpr Look Dot20 = Fixed(Asset::VALL20, 0, 20, 20);
constexpr Look Ball39 = Fixed(Asset::VAL40L, 0, 39, 39);
constexpr Look Ball39b = Fixed(Asset::VAL40L2, 0, 39, 39);

// Draws one record and advances its animation.
template <typename Record>
void DrawRecord(Record& r, int i, const Look& look) {
    int left = look.left;
    switch (look.rule) {
    case CellRule::Fixed: break;
    case CellRule::PerRecord: left = look.width * (i % look.cycle); break;
    case CellRule::EvenOdd: left = (i % 2 == 0) ? look.left : look.oddLeft; break;
    case CellRule::Animated: left = look.width * r.frame; break;
    }
    elDraw::DrawSprite(int(r.x), int(r.y), AssetSlots[look.asset], left, 0, left + look.width, look.height);
    if (look.rule == CellRule::Animated) {
        r.frame += 1;
        if (r.frame >= look.cycle) r.frame = 0;
    }
}

template <typename Row, std::size_t N>
constexpr std::array<int8_t, PoolCount> RowIndex(const std::array<Row, N>& rows) {
    std::array<int8_t, PoolCount> index{};
    for (auto& i : index) i = -1;
    for (std::size_t r = 0; r < N; ++r) index[rows[r].pool] = int8_t(r);
    return index;
}

template <typename Row, std::size_t N>
constexpr bool EveryRowUnique(const std::array<Row, N>& rows) {
    for (std::size_t a = 0; a < N; ++a)
        for (std::size_t b = a + 1; b < N; ++b)
            if (rows[a].pool == rows[b].pool) return false;
    return true;
}

BossState& BossOf(int pool) { return Catalogue[pool].stage == 1 ? BossOne : BossTwo; }

void Park(float& x, float& y) {
    x = ParkedX;
    y = ParkedY;
}

// ---------------------------------------------------------------------------
// Aimed five-shot volleys. Record k always flies at speed k of its boss, the
// slowest first, so the volley strings out along its line and ends as a whole
// when record 0 leaves the screen.

constexpr int VolleyLength = 5;
constexpr float VolleySpeedsOne[VolleyLength] = {260, 280, 300, 320, 340};
constexpr float VolleySpeedsTwo[VolleyLength] = {170, 200, 230, 250, 270};
constexpr float MuzzleDrop = 100;

struct VolleyPool {
    int pool;
    float muzzle;      // added to the boss x; the muzzle is at boss y + MuzzleDrop
    float aimShift;    // added to both PlayerX and PlayerY
    int turnSteps;     // angle offset in steps of pi/10, clockwise positive
    int asset;
};

constexpr std::array<VolleyPool, 20> VolleyPools = {{
    {P::PoolA02, 105, 15, 0, Asset::VALL301},
    {P::PoolA03, 85, 15, +1, Asset::VALL301},
    {P::PoolA04, 85, 9, 0, Asset::VALL301},
    {P::PoolA05, 85, 9, -1, Asset::VALL301},
    {P::PoolA06, 325, 15, +1, Asset::VALL301},
    {P::PoolA07, 325, 15, 0, Asset::VALL301},
    {P::PoolA08, 325, 15, -1, Asset::VALL301},
    {P::PoolA10, 305, 15, 0, Asset::VALL301},
    {P::PoolB08, 355, 15, 0, Asset::VALL302},
    {P::PoolB09, 355, 15, +1, Asset::VALL301},
    {P::PoolB10, 355, 15, +2, Asset::VALL301},
    {P::PoolB11, 115, 15, +3, Asset::VALL301},
    {P::PoolB12, 115, 15, +2, Asset::VALL301},
    {P::PoolB13, 115, 15, +1, Asset::VALL301},
    {P::PoolB14, 115, 15, 0, Asset::VALL302},
    {P::PoolB15, 115, 15, -1, Asset::VALL301},
    {P::PoolB16, 115, 15, -2, Asset::VALL301},
    {P::PoolB17, 355, 15, -3, Asset::VALL301},
    {P::PoolB18, 355, 15, -2, Asset::VALL301},
    {P::PoolB19, 355, 15, -1, Asset::VALL301},
}};
constexpr auto VolleyRow = RowIndex(VolleyPools);

void MoveVolley(ShotRecord* shots) {
    const float dt = FrameSeconds;
    const ShotRecord& lead = shots[0];
    for (int k = 0; k < VolleyLength; ++k) {
        ShotRecord& s = shots[k];
        if (s.active) {
            s.y += std::sin(s.angle) * s.speed * dt;
            s.x += std::cos(s.angle) * s.speed * dt;
        }
        // The finished volley stays where it is, beyond the edge.
        if (lead.x + 30 < 0 || lead.x > BuildScreenWidth || lead.y + 30 < 0 || lead.y > BuildScreenHeight)
            s.active = 0;
        if (PlayerAlive && Touches(s.x, s.y, VolleyBox)) PlayerAlive = 0;
    }
}

// ---------------------------------------------------------------------------
// Falling pools: every record falls at the pool's speed and drifts sideways by
// its place in its group, which opens each group into a small fan. Only the
// bottom edge retires a shot.

struct FallingPool {
    int pool;
    float fall;
    int group;                 // g: a record's place in its group is i mod g
    float sideways[7];         // by place in the group
    HitBox box;
    Look look;
};

constexpr float ArcDrift[5] = {-100, -50, 0, 50, 100};

constexpr std::array<FallingPool, 25> FallingPools = {{
    {P::PoolA11, 200, 7, {-210, -140, -70, 0, 70, 140, 210}, LargeBox, PerRecord(Asset::VAL404, 40, 7)},
    {P::PoolA12, 250, 2, {-120, 120}, TightBox, EvenOdd(Asset::VAL405, 80, 160, 40)},
    {P::PoolA13, 280, 1, {0}, TightBox, Fixed(Asset::VAL405, 120, 40, 40)},
    {P::PoolA14, 200, 1, {0}, SmallBox, Dot20},
    {P::PoolA15, 200, 1, {0}, SmallBox, Dot20},
    {P::PoolA35, 120, 3, {30, 60, 90}, SmallBox, Dot20},
    {P::PoolA36, 120, 3, {-30, -60, -90}, SmallBox, Dot20},
    {P::PoolB20, 130, 5, {-100, -50, 0, 50, 100}, SmallBox, Strip20},
    {P::PoolB21, 250, 2, {-120, 120}, TightBox, EvenOdd(Asset::VAL405, 80, 160, 40)},
    {P::PoolB22, 280, 1, {0}, TightBox, Fixed(Asset::VAL405, 120, 40, 40)},
    {P::PoolB23, 120, 5, {-100, -50, 0, 50, 100}, TightBox, PerRecord(Asset::VAL402, 40, 5)},
    {P::PoolB24, 120, 5, {-100, -50, 0, 50, 100}, TightBox, PerRecord(Asset::VAL402, 40, 5)},
    {P::PoolB25, 120, 5, {-100, -50, 0, 50, 100}, TightBox, PerRecord(Asset::VAL402, 40, 5)},
    {P::PoolB26, 120, 5, {-100, -50, 0, 50, 100}, TightBox, PerRecord(Asset::VAL402, 40, 5)},
    {P::PoolB27, 180, 5, {-100, 0, 0, 0, 100}, SmallBox, Strip20},
    {P::PoolB28, 180, 5, {-100, 0, 0, 0, 100}, SmallBox, Strip20},
    {P::PoolB57, 140, 2, {-30, 30}, GroupBox, Strip16},
    {P::PoolB58, 140, 2, {-30, 30}, GroupBox, Strip16},
    {P::PoolB59, 140, 2, {-30, 30}, GroupBox, Strip16},
    {P::PoolB60, 120, 3, {-39, 0, 39}, GroupBox, Strip16},
    {P::PoolB61, 120, 3, {-39, 0, 39}, GroupBox, Strip16},
    {P::PoolB62, 120, 3, {-39, 0, 39}, GroupBox, Strip16},
    {P::PoolB63, 120, 3, {-39, 0, 39}, GroupBox, Strip16},
    {P::PoolB64, 120, 3, {-39, 0, 39}, GroupBox, Strip16},
    {P::PoolB65, 110, 4, {-28, 28, -80, 80}, GroupBox, Strip16},
}};
constexpr auto FallingRow = RowIndex(FallingPools);

void MoveFalling(SmallShotRecord* shots, int count, const FallingPool& p) {
    const float dt = FrameSeconds;
    // Idle records drift too; they lie below the screen and every launch sets
    // x afresh.
    for (int i = 0; i < count; ++i) {
        const float v = p.sideways[i % p.group];
        if (v != 0) shots[i].x += v * dt;
    }
    for (int i = 0; i < count; ++i) {
        SmallShotRecord& s = shots[i];
        if (!s.active) continue;
        s.y += p.fall * dt;
        if (s.y > BuildScreenHeight) {
            s.active = 0;
            Park(s.x, s.y);
        }
        if (PlayerAlive && Touches(s.x, s.y, p.box)) PlayerAlive = 0;
    }
}

// Launch points of the falling groups, from (BossTwo x + 242, BossTwo y + 200),
// the middle of the boss picture for a 16-pixel shot.
struct GroupPoint {
    int pool;
    float dx, dy;
};

constexpr float GroupOriginX = 242;
constexpr float GroupOriginY = 200;

constexpr std::array<GroupPoint, 9> GroupPoints = {{
    {P::PoolB57, 0, 0},
    {P::PoolB58, -30, -90},
    {P::PoolB59, 30, -90},
    {P::PoolB60, 0, 0},
    {P::PoolB61, -50, -50},
    {P::PoolB62, 50, -50},
    {P::PoolB63, -80, -90},
    {P::PoolB64, 80, -90},
    {P::PoolB65, 0, 0},
}};
constexpr auto GroupRow = RowIndex(GroupPoints);

// ---------------------------------------------------------------------------
// Fan and ring pools: straight flight along the heading set at launch (or
// against it), retired beyond the screen by the pool's margin.

struct FlightPool {
    int pool;
    float direction;   // +1 along the heading, -1 against it
    float margin;      // retired below -margin or above the screen size
    HitBox box;
    Look look;
};

constexpr std::array<FlightPool, 19> FlightPools = {{
    {P::PoolA19, +1, 20, SmallBox, Dot20},
    {P::PoolA20, +1, 20, SmallBox, Strip20},
    {P::PoolA21, +1, 20, SmallBox, Strip20},
    {P::PoolA22, +1, 40, LargeBox, Ball39},
    {P::PoolA29, -1, 20, SmallBox, Strip20},
    {P::PoolA30, +1, 20, SmallBox, Strip20},
    {P::PoolA31, -1, 20, SmallBox, Strip20},
    {P::PoolA32, +1, 20, SmallBox, Strip20},
    {P::PoolA33, +1, 20, SmallBox, Strip20},
    {P::PoolA34, -1, 20, SmallBox, Strip20},
    {P::PoolB40, +1, 40, LargeBox, Ball39b},
    {P::PoolB41, +1, 40, LargeBox, Ball39b},
    {P::PoolB42, +1, 40, LargeBox, Ball39b},
    {P::PoolB43, +1, 40, LargeBox, Ball39b},
    {P::PoolB44, +1, 40, LargeBox, Ball39b},
    {P::PoolB45, +1, 40, LargeBox, Ball39b},
    {P::PoolB46, +1, 40, LargeBox, Ball39b},
    {P::PoolB48, +1, 20, SmallBox, Strip20},
    {P::PoolB49, +1, 20, SmallBox, Strip20},
}};
constexpr auto FlightRow = RowIndex(FlightPools);

template <typename Record>
void MoveFlight(Record* shots, int count, const FlightPool& p) {
    const float dt = FrameSeconds;
    for (int i = 0; i < count; ++i) {
        Record& s = shots[i];
        if (!s.active) continue;
        s.y += p.direction * (std::sin(s.angle) * s.speed * dt);
        s.x += p.direction * (std::cos(s.angle) * s.speed * dt);
        if (s.x > BuildScreenWidth || s.x < -p.margin || s.y > BuildScreenHeight || s.y < -p.margin) {
            s.active = 0;
            Park(s.x, s.y);
        }
        if (PlayerAlive && Touches(s.x, s.y, p.box)) PlayerAlive = 0;
    }
}

// ---------------------------------------------------------------------------
// Volley timers. Every call counts; a group fires when the count equals its
// trigger. Groups are runs of `group` consecutive records from record 0; a
// pool's records beyond its last trigger are never launched.

constexpr int MaxTriggers = 35;

struct VolleyTimer {
    int pool;
    int wrap;          // a count reaching this becomes `restart`
    int restart;
    int group;
    int triggerCount;
    int16_t triggers[MaxTriggers];
    int shared;        // entry of BossOneVolleyCounters, or -1: per-record counters
};

constexpr VolleyTimer Counted(int pool, int wrap, int group, std::initializer_list<int> triggers) {
    VolleyTimer t{pool, wrap, 0, group, 0, {}, -1};
    for (int v : triggers) t.triggers[t.triggerCount++] = int16_t(v);
    return t;
}

// The spirals: one shared count each, one record every 10 calls without a break.
constexpr VolleyTimer Spiral(int pool, int shared) {
    VolleyTimer t{pool, 360, 10, 1, MaxTriggers, {}, shared};
    for (int k = 0; k < MaxTriggers; ++k) t.triggers[k] = int16_t(10 * (k + 1));
    return t;
}

constexpr std::array<VolleyTimer, 35> VolleyTimers = {{
    Counted(P::PoolA11, 140, 7, {25, 50, 75, 100, 125}),
    Counted(P::PoolA12, 150, 2, {10, 20, 30, 70, 80, 90, 130, 140}),
    Counted(P::PoolA13, 150, 2, {10, 20, 30, 70, 80, 90, 130, 140}),
    Counted(P::PoolA14, 140, 2, {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}),
    Counted(P::PoolA15, 140, 2, {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}),
    Counted(P::PoolA19, 150, 7, {30, 60, 90, 120}),
    Counted(P::PoolA20, 130, 7, {20, 40, 60, 80, 100}),
    Counted(P::PoolA21, 260, 5, {40, 80, 120, 160, 200}),
    Counted(P::PoolA22, 260, 5, {40, 80, 120, 160, 200}),
    Spiral(P::PoolA29, 0),
    Spiral(P::PoolA30, 1),
    Spiral(P::PoolA31, 2),
    Spiral(P::PoolA32, 3),
    Spiral(P::PoolA33, 4),
    Spiral(P::PoolA34, 5),
    Counted(P::PoolA35, 800, 3, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}),
    Counted(P::PoolA36, 800, 3, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}),
    Counted(P::PoolB20, 230, 5, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200}),
    Counted(P::PoolB21, 150, 2, {10, 20, 30, 70, 80, 90, 130, 140}),
    Counted(P::PoolB22, 150, 2, {10, 20, 30, 70, 80, 90, 130, 140}),
    Counted(P::PoolB23, 860, 5, {80, 160, 240, 320, 400, 480, 560, 640, 720, 800}),
    Counted(P::PoolB24, 860, 5, {80, 160, 240, 320, 400, 480, 560, 640, 720, 800}),
    Counted(P::PoolB25, 260, 5, {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}),
    Counted(P::PoolB26, 260, 5, {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}),
    Counted(P::PoolB27, 150, 5, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}),
    Counted(P::PoolB28, 150, 5, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}),
    Counted(P::PoolB40, 260, 11, {40, 80, 120, 160, 200}),
    Counted(P::PoolB41, 260, 11, {40, 80, 120, 160, 200}),
    Counted(P::PoolB42, 260, 11, {40, 80, 120, 160, 200}),
    Counted(P::PoolB43, 260, 3, {40, 80, 120, 160, 200}),
    Counted(P::PoolB44, 260, 3, {40, 80, 120, 160, 200}),
    Counted(P::PoolB45, 260, 7, {40, 80, 120, 160, 200}),
    Counted(P::PoolB46, 260, 7, {40, 80, 120, 160, 200}),
    Counted(P::PoolB48, 200, 12, {30, 50, 90, 110, 130, 150}),
    Counted(P::PoolB49, 200, 12, {30, 50, 90, 110, 130, 150}),
}};
constexpr auto TimerRow = RowIndex(VolleyTimers);

template <typename Record>
void AdvanceCounters(Record* shots, int count, const VolleyTimer& t) {
    for (int i = 0; i < count; ++i) {
        shots[i].volleyCounter += 1;
        if (shots[i].volleyCounter >= t.wrap) shots[i].volleyCounter = t.restart;
    }
}

template <typename Record>
void FireDueGroups(Record* shots, const VolleyTimer& t) {
    for (int j = 0; j < t.triggerCount; ++j) {
        const int first = j * t.group;
        for (int i = first; i < first + t.group; ++i)
            if (shots[i].volleyCounter == t.triggers[j]) EmitPoolShot(t.pool, i, first);
    }
}

void FireDueSpiral(const VolleyTimer& t) {
    const int count = BossOneVolleyCounters[t.shared];
    for (int j = 0; j < t.triggerCount; ++j)
        if (count == t.triggers[j]) EmitPoolShot(t.pool, j, j);
}

// ---------------------------------------------------------------------------
// Emitters: where a launched record starts, and for the flying kinds its
// heading and speed. Offsets are from the boss picture's corner.

enum class EmitKind : uint8_t { ColumnArc, Pair, RowArc, AimedFan, AimedRing, Spiral };

struct Emitter {
    int pool;
    EmitKind kind;
    float along;       // column arc d, pair and row c, fan, ring and spiral l
    float spread;      // pair s
    float drop;        // pair h
    float aimShift;    // aimed kinds: added to PlayerX and PlayerY
    float speed;       // flying kinds
    int fanSize;       // aimed fan n
    int turn;          // spiral t
    float arc[7];      // column arc heights of places 0 to g - 1
};

constexpr float LaunchDrop = 130;              // fans, rings, spirals leave at boss y + 130
constexpr float RowOffsetX[5] = {-44, -22, 0, 22, 44};
constexpr float RowOffsetY[5] = {50, 73, 80, 73, 50};

constexpr Emitter ColumnArc(int pool, float d, std::initializer_list<float> heights) {
    Emitter e{pool, EmitKind::ColumnArc, d, 0, 0, 0, 0, 0, 0, {}};
    int j = 0;
    for (float h : heights) e.arc[j++] = h;
    return e;
}
constexpr Emitter Pair(int pool, float c, float s, float h) {
    return {pool, EmitKind::Pair, c, s, h, 0, 0, 0, 0, {}};
}
constexpr Emitter RowArc(int pool, float c) { return {pool, EmitKind::RowArc, c, 0, 0, 0, 0, 0, 0, {}}; }
constexpr Emitter AimedFan(int pool, float l, float a, float v, int n) {
    return {pool, EmitKind::AimedFan, l, 0, 0, a, v, n, 0, {}};
}
constexpr Emitter AimedRing(int pool, float l) { return {pool, EmitKind::AimedRing, l, 0, 0, 20, 140, 12, 0, {}}; }
constexpr Emitter SpiralArm(int pool, float l, int t) { return {pool, EmitKind::Spiral, l, 0, 0, 0, 110, 1, t, {}}; }

constexpr std::array<Emitter, 35> Emitters = {{
    ColumnArc(P::PoolA11, 200, {154, 183, 194, 200, 194, 183, 154}),
    Pair(P::PoolA12, 200, 80, 130),
    Pair(P::PoolA13, 200, 80, 130),
    Pair(P::PoolA14, 210, 100, 170),
    Pair(P::PoolA15, 210, 135, 150),
    AimedFan(P::PoolA19, 210, 20, 200, 7),
    AimedFan(P::PoolA20, 210, 20, 200, 7),
    AimedFan(P::PoolA21, 210, 20, 220, 5),
    AimedFan(P::PoolA22, 200, 10, 220, 5),
    SpiralArm(P::PoolA29, 210, -1),
    SpiralArm(P::PoolA30, 210, +1),
    SpiralArm(P::PoolA31, 120, -1),
    SpiralArm(P::PoolA32, 300, +1),
    SpiralArm(P::PoolA33, 120, +1),
    SpiralArm(P::PoolA34, 300, -1),
    ColumnArc(P::PoolA35, 90, {90, 113, 120}),
    ColumnArc(P::PoolA36, 330, {90, 113, 120}),
    ColumnArc(P::PoolB20, 240, {110, 133, 140, 133, 110}),
    Pair(P::PoolB21, 230, 80, 130),
    Pair(P::PoolB22, 230, 80, 130),
    ColumnArc(P::PoolB23, 200, {60, 83, 90, 83, 60}),
    ColumnArc(P::PoolB24, 260, {60, 83, 90, 83, 60}),
    ColumnArc(P::PoolB25, 110, {60, 83, 90, 83, 60}),
    ColumnArc(P::PoolB26, 350, {60, 83, 90, 83, 60}),
    RowArc(P::PoolB27, 120),
    RowArc(P::PoolB28, 360),
    AimedFan(P::PoolB40, 230, 10, 220, 11),
    AimedFan(P::PoolB41, 100, 10, 220, 11),
    AimedFan(P::PoolB42, 360, 10, 220, 11),
    AimedFan(P::PoolB43, 130, 10, 220, 3),
    AimedFan(P::PoolB44, 330, 10, 220, 3),
    AimedFan(P::PoolB45, 110, 10, 220, 7),
    AimedFan(P::PoolB46, 350, 10, 220, 7),
    AimedRing(P::PoolB48, 140),
    AimedRing(P::PoolB49, 340),
}};
constexpr auto EmitterRow = RowIndex(Emitters);

// Group size an emitter kind writes, for checking against the timers.
constexpr int EmitterGroup(const Emitter& e, int fallingGroup) {
    switch (e.kind) {
    case EmitKind::ColumnArc: return fallingGroup;
    case EmitKind::Pair: return 2;
    case EmitKind::RowArc: return 5;
    case EmitKind::AimedFan: return e.fanSize;
    case EmitKind::AimedRing: return 12;
    case EmitKind::Spiral: return 1;
    }
    return 0;
}

template <typename Record>
void LaunchHeading(Record& r, const Emitter& e, const BossState& boss, float offset) {
    r.x = boss.x + e.along;
    r.y = boss.y + LaunchDrop;
    r.speed = e.speed;
    r.angle = AimAngle(r.x, r.y, PlayerX + e.aimShift, PlayerY + e.aimShift, offset);
}

void EmitSmall(SmallShotRecord* shots, int i, int f, const Emitter& e, const BossState& boss, int group) {
    switch (e.kind) {
    case EmitKind::ColumnArc:
        shots[i].x = boss.x + e.along;
        for (int j = 0; j < group; ++j) shots[f + j].y = boss.y + e.arc[j];
        break;
    case EmitKind::Pair:
        shots[f].x = boss.x + e.along - e.spread;
        shots[f + 1].x = boss.x + e.along + e.spread;
        shots[i].y = boss.y + e.drop;
        break;
    case EmitKind::RowArc:
        for (int j = 0; j < 5; ++j) {
            shots[f + j].x = boss.x + e.along + RowOffsetX[j];
            shots[f + j].y = boss.y + RowOffsetY[j];
        }
        break;
    default: break;
    }
}

template <typename Record>
void EmitFlying(Record* shots, int i, int f, const Emitter& e, const BossState& boss) {
    Record& r = shots[i];
    switch (e.kind) {
    case EmitKind::AimedFan: {
        const float spread = float(e.fanSize - 1) * (Pi / 30);
        LaunchHeading(r, e, boss, float(i - f) * (Pi / 15) - spread);
        break;
    }
    case EmitKind::AimedRing:
        LaunchHeading(r, e, boss, float(i) * (Pi / 6));
        break;
    case EmitKind::Spiral:
        r.x = boss.x + e.along;
        r.y = boss.y + LaunchDrop;
        r.speed = e.speed;
        r.angle = float(e.turn * f) * (Pi / 18);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Checks of the tables against the catalogue and against each other.

constexpr bool TablesCoverCatalogue() {
    for (int p = 0; p < PoolCount; ++p) {
        const CatalogueFacts& c = Catalogue[p];
        const bool small = c.kind == ShotPoolKind::Small;
        const bool flying = c.kind == ShotPoolKind::Fan || c.kind == ShotPoolKind::Ring;
        const bool volley = c.launcher == ShotPoolLauncher::AimedVolley;
        const bool emitted = c.launcher == ShotPoolLauncher::Emitter;
        const bool grouped = c.launcher == ShotPoolLauncher::FallingGroup;
        if ((FallingRow[p] >= 0) != small) return false;
        if ((FlightRow[p] >= 0) != flying) return false;
        if ((VolleyRow[p] >= 0) != volley) return false;
        if (volley && (c.kind != ShotPoolKind::Shot || c.count != VolleyLength)) return false;
        if ((TimerRow[p] >= 0) != emitted || (EmitterRow[p] >= 0) != emitted) return false;
        if ((GroupRow[p] >= 0) != grouped) return false;
    }
    return true;
}

constexpr bool TimersFitPools() {
    for (const VolleyTimer& t : VolleyTimers) {
        const CatalogueFacts& c = Catalogue[t.pool];
        const Emitter& e = Emitters[EmitterRow[t.pool]];
        const int fallingGroup = FallingRow[t.pool] >= 0 ? FallingPools[FallingRow[t.pool]].group : 0;
        if (t.group != EmitterGroup(e, fallingGroup)) return false;
        if (t.triggerCount * t.group > c.count) return false;
        for (int j = 0; j < t.triggerCount; ++j) {
            if (t.triggers[j] <= 0 || t.triggers[j] < t.restart || t.triggers[j] >= t.wrap) return false;
            for (int k = 0; k < j; ++k)
                if (t.triggers[k] == t.triggers[j]) return false;
        }
        if ((t.shared >= 0) != (e.kind == EmitKind::Spiral)) return false;
    }
    return true;
}

static_assert(EveryRowUnique(VolleyPools) && EveryRowUnique(FallingPools) && EveryRowUnique(FlightPools) &&
              EveryRowUnique(VolleyTimers) && EveryRowUnique(Emitters) && EveryRowUnique(GroupPoints));
static_assert(TablesCoverCatalogue(), "every pool has exactly the rows its kind and launcher need");
static_assert(TimersFitPools(), "timer groups match their emitters and fit their pools");

}  // namespace

// ---------------------------------------------------------------------------

void UpdateShotPool(int pool) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    switch (p.kind) {
    case ShotPoolKind::Shot: MoveVolley(p.shots); break;
    case ShotPoolKind::Small: MoveFalling(p.smallShots, p.count, FallingPools[FallingRow[pool]]); break;
    case ShotPoolKind::Fan: MoveFlight(p.fanShots, p.count, FlightPools[FlightRow[pool]]); break;
    case ShotPoolKind::Ring: MoveFlight(p.ringShots, p.count, FlightPools[FlightRow[pool]]); break;
    case ShotPoolKind::ArmLink: break;
    }
}

void DrawShotPool(int pool) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    switch (p.kind) {
    case ShotPoolKind::Shot: {
        const Look look = Fixed(VolleyPools[VolleyRow[pool]].asset, 0, 30, 30);
        for (int k = 0; k < VolleyLength; ++k) DrawRecord(p.shots[k], k, look);
        break;
    }
    case ShotPoolKind::Small: {
        const Look& look = FallingPools[FallingRow[pool]].look;
        for (int i = 0; i < p.count; ++i) DrawRecord(p.smallShots[i], i, look);
        break;
    }
    case ShotPoolKind::Fan: {
        const Look& look = FlightPools[FlightRow[pool]].look;
        for (int i = 0; i < p.count; ++i) DrawRecord(p.fanShots[i], i, look);
        break;
    }
    case ShotPoolKind::Ring: {
        const Look& look = FlightPools[FlightRow[pool]].look;
        for (int i = 0; i < p.count; ++i) DrawRecord(p.ringShots[i], i, look);
        break;
    }
    case ShotPoolKind::ArmLink: break;
    }
}

void FireAimedVolley(int pool) {
    const int row = VolleyRow[pool];
    if (row < 0) return;
    const VolleyPool& v = VolleyPools[row];
    const BossState& boss = BossOf(pool);
    const float* speeds = Catalogue[pool].stage == 1 ? VolleySpeedsOne : VolleySpeedsTwo;
    ShotRecord* shots = EnemyShotPools[pool].shots;
    for (int k = 0; k < VolleyLength; ++k) {
        ShotRecord& s = shots[k];
        if (s.active) continue;
        s.active = 1;
        s.x = boss.x + v.muzzle;
        s.y = boss.y + MuzzleDrop;
        for (int j = 0; j < VolleyLength; ++j) shots[j].speed = speeds[j];
        s.angle = AimAngle(s.x, s.y, PlayerX + v.aimShift, PlayerY + v.aimShift, float(v.turnSteps) * (Pi / 10));
    }
}

void RunVolleyTimer(int pool) {
    const int row = TimerRow[pool];
    if (row < 0) return;
    const VolleyTimer& t = VolleyTimers[row];
    const EnemyShotPool& p = EnemyShotPools[pool];
    if (t.shared >= 0) {
        int32_t& count = BossOneVolleyCounters[t.shared];
        count += 1;
        if (count >= t.wrap) count = t.restart;
        FireDueSpiral(t);
        return;
    }
    switch (p.kind) {
    case ShotPoolKind::Small:
        AdvanceCounters(p.smallShots, p.count, t);
        FireDueGroups(p.smallShots, t);
        break;
    case ShotPoolKind::Fan:
        AdvanceCounters(p.fanShots, p.count, t);
        FireDueGroups(p.fanShots, t);
        break;
    case ShotPoolKind::Ring:
        AdvanceCounters(p.ringShots, p.count, t);
        FireDueGroups(p.ringShots, t);
        break;
    default: break;
    }
}

void EmitPoolShot(int pool, int i, int f) {
    const int row = EmitterRow[pool];
    if (row < 0) return;
    const Emitter& e = Emitters[row];
    const EnemyShotPool& p = EnemyShotPools[pool];
    if (i < 0 || i >= p.count) return;
    const BossState& boss = BossOf(pool);
    switch (p.kind) {
    case ShotPoolKind::Small:
        if (p.smallShots[i].active) return;
        p.smallShots[i].active = 1;
        EmitSmall(p.smallShots, i, f, e, boss, FallingPools[FallingRow[pool]].group);
        break;
    case ShotPoolKind::Fan:
        if (p.fanShots[i].active) return;
        p.fanShots[i].active = 1;
        EmitFlying(p.fanShots, i, f, e, boss);
        break;
    case ShotPoolKind::Ring:
        if (p.ringShots[i].active) return;
        p.ringShots[i].active = 1;
        EmitFlying(p.ringShots, i, f, e, boss);
        break;
    default: break;
    }
}

void LaunchFallingShotGroup(int pool) {
    const int row = GroupRow[pool];
    if (row < 0) return;
    const GroupPoint& g = GroupPoints[row];
    const EnemyShotPool& p = EnemyShotPools[pool];
    const float x = BossTwo.x + GroupOriginX + g.dx;
    const float y = BossTwo.y + GroupOriginY + g.dy;
    for (int i = 0; i < p.count; ++i) {
        SmallShotRecord& s = p.smallShots[i];
        if (s.active) continue;
        s.active = 1;
        s.x = x;
        s.y = y;
    }
}

const int StageOneShotPoolOrder[25] = {
    P::PoolA03, P::PoolA04, P::PoolA05, P::PoolA06, P::PoolA07, P::PoolA08, P::PoolA02, P::PoolA10, P::PoolA21,
    P::PoolA22, P::PoolA19, P::PoolA14, P::PoolA15, P::PoolA13, P::PoolA12, P::PoolA35, P::PoolA36, P::PoolA11,
    P::PoolA20, P::PoolA29, P::PoolA30, P::PoolA31, P::PoolA32, P::PoolA33, P::PoolA34,
};

const int StageTwoShotPoolOrder[39] = {
    P::PoolB11, P::PoolB12, P::PoolB13, P::PoolB14, P::PoolB15, P::PoolB16, P::PoolB17, P::PoolB18, P::PoolB19, P::PoolB08,
    P::PoolB09, P::PoolB10, P::PoolB48, P::PoolB49, P::PoolB25, P::PoolB26, P::PoolB27, P::PoolB28, P::PoolB23, P::PoolB24,
    P::PoolB20, P::PoolB22, P::PoolB21, P::PoolB57, P::PoolB58, P::PoolB59, P::PoolB60, P::PoolB61, P::PoolB62, P::PoolB63,
    P::PoolB64, P::PoolB65, P::PoolB43, P::PoolB44, P::PoolB45, P::PoolB46, P::PoolB40, P::PoolB41, P::PoolB42,
};

void UpdateStageOneShotPools() {
    for (int pool : StageOneShotPoolOrder) {
        UpdateShotPool(pool);
        DrawShotPool(pool);
    }
}

void UpdateStageTwoShotPools() {
    for (int pool : StageTwoShotPoolOrder) {
        UpdateShotPool(pool);
        DrawShotPool(pool);
    }
}
