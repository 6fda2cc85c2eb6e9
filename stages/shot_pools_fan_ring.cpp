// Fan and ring pools of both bosses: straight flight along the heading set at
// launch (or against it), retired beyond the screen by the pool's margin.
#include <array>
#include <cmath>

#include "build_config.h"
#include "engine/elSystem.h"
#include "stages/shot_pools_common.h"

namespace Pools {
namespace {

namespace P = ShotPoolId;

// The two 39-pixel balls take their single cell at x 0 of two different pictures: one for stage
// one's large fan, one for stage two's.
constexpr Look Ball39 = Fixed(Asset::VAL40L, 0, 39, 39);
constexpr Look Ball39b = Fixed(Asset::VAL40L2, 0, 39, 39);

// One row per Fan or Ring pool, holding how its records fly, when they retire, how they hit and
// how they look.
struct FlightPool {
    int pool;
    // The spiral pools A29, A31 and A34 use -1, so their shots travel opposite to the angle the
    // emitter gave them.
    float direction;   // +1 along the heading, -1 against it
    // Only the left and top edges get the margin. Because x and y are the shot's corner, a
    // 39-pixel ball with margin 40 is wholly off screen before it is retired there.
    float margin;      // retired below -margin or above the screen size
    ShipOffsetBox box;
    Look look;
};

// The 19 rows must cover exactly the Fan and Ring pools of the catalogue, as the assert below
// checks.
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

static_assert(RowsMatchCatalogue(FlightPools,
                                 [](const CatalogueFacts& c) {
                                     return c.kind == ShotPoolKind::Fan || c.kind == ShotPoolKind::Ring;
                                 }),
              "every pool of fan and ring records has one flight row");

// Advances each active record along its heading by speed times frame time. With angle π/2 the sine
// is 1, so direction +1 moves the record down by speed × dt and direction -1 moves it up.
template <typename Record>
void MoveRecords(Record* shots, int count, const FlightPool& p) {
    const float dt = FrameSeconds;
    for (int i = 0; i < count; ++i) {
        Record& s = shots[i];
        if (!s.active) continue;
        s.y += p.direction * (std::sin(s.angle) * s.speed * dt);
        s.x += p.direction * (std::cos(s.angle) * s.speed * dt);
        // Leaving any edge frees the record and parks it, so an emitter can claim it again.
        if (s.x > BuildScreenWidth || s.x < -p.margin || s.y > BuildScreenHeight || s.y < -p.margin) {
            s.active = 0;
            Park(s.x, s.y);
        }
        // Any touch clears PlayerAlive; once it is clear, no record tests again this frame.
        if (PlayerAlive && Touches(s.x, s.y, p.box)) PlayerAlive = 0;
    }
}

}  // namespace

// Both record kinds share one template and one table, so a fan pool and a ring pool differ only in
// their row.
void MoveFlight(int pool, FanShotRecord* shots, int count) { MoveRecords(shots, count, FlightPools[FlightRow[pool]]); }
void MoveFlight(int pool, RingShotRecord* shots, int count) { MoveRecords(shots, count, FlightPools[FlightRow[pool]]); }

void DrawFlight(int pool, FanShotRecord* shots, int count) {
    DrawRecords(shots, count, FlightPools[FlightRow[pool]].look);
}
void DrawFlight(int pool, RingShotRecord* shots, int count) {
    DrawRecords(shots, count, FlightPools[FlightRow[pool]].look);
}

}  // namespace Pools
