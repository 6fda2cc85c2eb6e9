// Falling pools of both bosses and the stage-two boss's falling groups. Every
// record falls at its pool's speed and drifts sideways by its place in its
// group, which opens each group into a small fan. Only the bottom edge
// retires a shot.
#include <array>

#include "build_config.h"
#include "engine/elSystem.h"
#include "stages/shot_pools.h"
#include "stages/shot_pools_common.h"

namespace Pools {
namespace {

namespace P = ShotPoolId;

constexpr ShipOffsetBox TightBox{0, 20, 0, 20};
constexpr ShipOffsetBox GroupBox{14, 30, 24, 30};

constexpr Look Strip16 = Animated(Asset::VAL1, 16, 16);

struct FallingPool {
    int pool;
    float fall;
    int group;                 // g: a record's place in its group is i mod g
    float sideways[7];         // by place in the group
    ShipOffsetBox box;
    Look look;
};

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

static_assert(RowsMatchCatalogue(FallingPools, [](const CatalogueFacts& c) { return c.kind == ShotPoolKind::Small; }),
              "every pool of SmallShotRecords has one falling row");
static_assert([] {
    for (const FallingPool& p : FallingPools)
        if (p.group < 1 || p.group > int(std::size(p.sideways))) return false;
    return true;
}(), "a record's place in its group picks one of the row's sideways speeds");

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

static_assert(RowsMatchCatalogue(GroupPoints,
                                 [](const CatalogueFacts& c) { return c.launcher == ShotPoolLauncher::FallingGroup; }),
              "every falling group has one launch point");

}  // namespace

void MoveFalling(int pool, SmallShotRecord* shots, int count) {
    const FallingPool& p = FallingPools[FallingRow[pool]];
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


void DrawFalling(int pool, SmallShotRecord* shots, int count) {
    DrawRecords(shots, count, FallingPools[FallingRow[pool]].look);
}

}  // namespace Pools

using namespace Pools;

void LaunchFallingShotGroup(int pool) {
    const GroupPoint* g = FindRow(GroupPoints, GroupRow, pool);
    if (!g) return;
    const EnemyShotPool& p = EnemyShotPools[pool];
    const float x = BossTwo.x + GroupOriginX + g->dx;
    const float y = BossTwo.y + GroupOriginY + g->dy;
    for (int i = 0; i < p.count; ++i) {
        SmallShotRecord& s = p.smallShots[i];
        if (s.active) continue;
        s.active = 1;
        s.x = x;
        s.y = y;
    }
}
