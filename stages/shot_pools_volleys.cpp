// Aimed five-shot volleys of both bosses. Record k always flies at speed k of
// its boss, the slowest first, so the volley strings out along its line and
// ends as a whole when record 0 leaves the screen.
#include <array>
#include <cmath>

#include "build_config.h"
#include "engine/elSystem.h"
#include "game/aim.h"
#include "stages/shot_pools.h"
#include "stages/shot_pools_common.h"

namespace Pools {
namespace {

namespace P = ShotPoolId;

constexpr int VolleyLength = 5;
constexpr float VolleySpeedsOne[VolleyLength] = {260, 280, 300, 320, 340};
constexpr float VolleySpeedsTwo[VolleyLength] = {170, 200, 230, 250, 270};
constexpr float MuzzleDrop = 100;

constexpr ShipOffsetBox VolleyBox{0, 30, 10, 30};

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

static_assert(RowsMatchCatalogue(VolleyPools,
                                 [](const CatalogueFacts& c) { return c.launcher == ShotPoolLauncher::AimedVolley; }),
              "every pool the aimed volleys launch has one volley row");
static_assert([] {
    for (const VolleyPool& v : VolleyPools)
        if (Catalogue[v.pool].kind != ShotPoolKind::Shot || Catalogue[v.pool].count != VolleyLength) return false;
    return true;
}(), "a volley is five ShotRecords");

}  // namespace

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

void DrawVolley(int pool, ShotRecord* shots) {
    DrawRecords(shots, VolleyLength, Fixed(VolleyPools[VolleyRow[pool]].asset, 0, 30, 30));
}

}  // namespace Pools

using namespace Pools;

void FireAimedVolley(int pool) {
    const VolleyPool* v = FindRow(VolleyPools, VolleyRow, pool);
    if (!v) return;
    const BossState& boss = BossOf(pool);
    const float* speeds = Catalogue[pool].stage == 1 ? VolleySpeedsOne : VolleySpeedsTwo;
    ShotRecord* shots = EnemyShotPools[pool].shots;
    for (int k = 0; k < VolleyLength; ++k) {
        ShotRecord& s = shots[k];
        if (s.active) continue;
        s.active = 1;
        s.x = boss.x + v->muzzle;
        s.y = boss.y + MuzzleDrop;
        for (int j = 0; j < VolleyLength; ++j) shots[j].speed = speeds[j];
        s.angle = AimAngle(s.x, s.y, PlayerX + v->aimShift, PlayerY + v->aimShift, float(v->turnSteps) * (Pi / 10));
    }
}
