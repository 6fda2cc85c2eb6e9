// Emitters of the pools that the volley timers pace: where a launched record
// starts, and for the flying kinds its heading and speed. Offsets are from the
// boss picture's corner.
#include <array>
#include <initializer_list>

#include "game/aim.h"
#include "stages/shot_pools.h"
#include "stages/shot_pools_common.h"

namespace Pools {

// Only this file defines the agreements, one for each of its rows.
template <int Pool, int Group>
void LaunchGroupAgreed() {}

namespace {

namespace P = ShotPoolId;

enum class EmitKind : uint8_t { ColumnArc, Pair, RowArc, AimedFan, AimedRing, Spiral };

// A field that a kind does not use stays 0.
struct Emitter {
    int pool = 0;
    EmitKind kind = EmitKind::ColumnArc;
    float along = 0;       // column arc d, pair and row c, fan, ring and spiral l
    float spread = 0;      // pair s
    float drop = 0;        // pair h
    float aimShift = 0;    // aimed kinds: added to PlayerX and PlayerY
    float speed = 0;       // flying kinds
    int group = 0;         // records one trigger launches: column arc g, pair 2, row 5, fan n, ring 12
    int turn = 0;          // spiral t
    float arc[7] = {};     // column arc heights of places 0 to g - 1
};

constexpr float LaunchDrop = 130;              // fans, rings, spirals leave at boss y + 130
constexpr float RowOffsetX[5] = {-44, -22, 0, 22, 44};
constexpr float RowOffsetY[5] = {50, 73, 80, 73, 50};

constexpr Emitter ColumnArc(int pool, float d, std::initializer_list<float> heights) {
    Emitter e{.pool = pool, .kind = EmitKind::ColumnArc, .along = d, .group = int(heights.size())};
    int j = 0;
    for (float h : heights) e.arc[j++] = h;
    return e;
}
constexpr Emitter Pair(int pool, float c, float s, float h) {
    return {.pool = pool, .kind = EmitKind::Pair, .along = c, .spread = s, .drop = h, .group = 2};
}
constexpr Emitter RowArc(int pool, float c) {
    return {.pool = pool, .kind = EmitKind::RowArc, .along = c, .group = 5};
}
constexpr Emitter AimedFan(int pool, float l, float a, float v, int n) {
    return {.pool = pool, .kind = EmitKind::AimedFan, .along = l, .aimShift = a, .speed = v, .group = n};
}
constexpr Emitter AimedRing(int pool, float l) {
    return {.pool = pool, .kind = EmitKind::AimedRing, .along = l, .aimShift = 20, .speed = 140, .group = 12};
}
constexpr Emitter SpiralArm(int pool, float l, int t) {
    return {.pool = pool, .kind = EmitKind::Spiral, .along = l, .speed = 110, .group = 1, .turn = t};
}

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

static_assert(RowsMatchCatalogue(Emitters,
                                 [](const CatalogueFacts& c) { return c.launcher == ShotPoolLauncher::Emitter; }),
              "every pool the timers pace has one emitter row");
static_assert([] {
    for (const Emitter& e : Emitters)
        if (e.kind == EmitKind::ColumnArc && (e.group < 1 || e.group > int(std::size(e.arc)))) return false;
    return true;
}(), "a column arc has a height for every place in its group");

// Each row's group, for the timers to agree with.
[[gnu::used]] constexpr auto EmitterGroups = LaunchGroups<Emitters>();

// The kinds write different records: the arcs, pairs and rows SmallShotRecords,
// the fans and spirals FanShotRecords, the rings RingShotRecords.
static_assert([] {
    for (const Emitter& e : Emitters) {
        const ShotPoolKind records = Catalogue[e.pool].kind;
        const bool small = e.kind == EmitKind::ColumnArc || e.kind == EmitKind::Pair || e.kind == EmitKind::RowArc;
        const bool fan = e.kind == EmitKind::AimedFan || e.kind == EmitKind::Spiral;
        if (records != (small ? ShotPoolKind::Small : fan ? ShotPoolKind::Fan : ShotPoolKind::Ring)) return false;
    }
    return true;
}(), "every emitter launches the record kind of its pool");

// Takes record i for a launch; a record that still flies is left alone and
// nothing of its group is written.
template <typename Record>
bool Claim(Record* shots, int i) {
    if (shots[i].active) return false;
    shots[i].active = 1;
    return true;
}

template <typename Record>
void LaunchHeading(Record& r, const Emitter& e, const BossState& boss, float offset) {
    r.x = boss.x + e.along;
    r.y = boss.y + LaunchDrop;
    r.speed = e.speed;
    r.angle = AimAngle(r.x, r.y, PlayerX + e.aimShift, PlayerY + e.aimShift, offset);
}

}  // namespace
}  // namespace Pools

using namespace Pools;

void EmitPoolShot(int pool, int i, int f) {
    const Emitter* found = FindRow(Emitters, EmitterRow, pool);
    if (!found) return;
    const Emitter& e = *found;
    const EnemyShotPool& p = EnemyShotPools[pool];
    // A call names record i of the group that starts at record f, both inside
    // the pool: the arcs, pairs and rows write that whole group.
    if (i < 0 || i >= p.count || f < 0 || f + e.group > p.count) return;
    const BossState& boss = BossOf(pool);
    SmallShotRecord* small = p.smallShots;
    switch (e.kind) {
    case EmitKind::ColumnArc:
        if (!Claim(small, i)) return;
        small[i].x = boss.x + e.along;
        for (int j = 0; j < e.group; ++j) small[f + j].y = boss.y + e.arc[j];
        break;
    case EmitKind::Pair:
        if (!Claim(small, i)) return;
        small[f].x = boss.x + e.along - e.spread;
        small[f + 1].x = boss.x + e.along + e.spread;
        small[i].y = boss.y + e.drop;
        break;
    case EmitKind::RowArc:
        if (!Claim(small, i)) return;
        for (int j = 0; j < 5; ++j) {
            small[f + j].x = boss.x + e.along + RowOffsetX[j];
            small[f + j].y = boss.y + RowOffsetY[j];
        }
        break;
    case EmitKind::AimedFan: {
        if (!Claim(p.fanShots, i)) return;
        const float spread = float(e.group - 1) * (Pi / 30);
        LaunchHeading(p.fanShots[i], e, boss, float(i - f) * (Pi / 15) - spread);
        break;
    }
    case EmitKind::AimedRing:
        if (!Claim(p.ringShots, i)) return;
        LaunchHeading(p.ringShots[i], e, boss, float(i) * (Pi / 6));
        break;
    case EmitKind::Spiral: {
        if (!Claim(p.fanShots, i)) return;
        FanShotRecord& r = p.fanShots[i];
        r.x = boss.x + e.along;
        r.y = boss.y + LaunchDrop;
        r.speed = e.speed;
        r.angle = float(e.turn * f) * (Pi / 18);
        break;
    }
    }
}
