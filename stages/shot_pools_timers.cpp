// Volley timers of the pools that the emitters launch. Every call counts; a
// group fires when the count equals its trigger. Groups are runs of `group`
// consecutive records from record 0; a pool's records beyond its last trigger
// are never launched.
#include <array>
#include <initializer_list>

#include "stages/shot_pools.h"
#include "stages/shot_pools_common.h"

namespace Pools {
namespace {

namespace P = ShotPoolId;

// The spiral timers fill all 35 slots, one trigger per record.
constexpr int MaxTriggers = 35;

struct VolleyTimer {
    int pool = 0;
    // A Counted timer starts its cycle again at 0. For example, A11 with wrap 140 counts 1 to 139,
    // and the call that would reach 140 sets 0 instead, so its five triggers fire once every 140
    // calls.
    int wrap = 0;          // a count reaching this becomes `restart`
    int restart = 0;
    int group = 0;
    // Trigger j fires group j, which is records j × group to j × group + group - 1.
    int triggerCount = 0;
    int16_t triggers[MaxTriggers] = {};
    int shared = -1;       // entry of BossOneVolleyCounters, or -1: per-record counters
};

constexpr VolleyTimer Counted(int pool, int wrap, int group, std::initializer_list<int> triggers) {
    VolleyTimer t{.pool = pool, .wrap = wrap, .group = group};
    for (int v : triggers) t.triggers[t.triggerCount++] = int16_t(v);
    return t;
}

// The spirals: one shared count each, one record every 10 calls without a break.
constexpr VolleyTimer Spiral(int pool, int shared) {
    // The count runs 10 to 359 and then jumps back to 10. Triggers 10, 20 … 350 fire records 0 to
    // 34, and after 350 the wrap makes the tenth call land on 10 again, keeping the beat steady.
    // Each record is its own group, and the emitter turns it by π/18 per record.
    VolleyTimer t{.pool = pool, .wrap = 360, .restart = 10, .group = 1, .triggerCount = MaxTriggers, .shared = shared};
    for (int k = 0; k < MaxTriggers; ++k) t.triggers[k] = int16_t(10 * (k + 1));
    return t;
}

// Every row's group must equal its emitter's (A11 7 and A12 2 here, as in the emitters' table);
// the link check below enforces this.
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

// Every record keeps its own count and steps it on every call, idle or flying. No launch resets
// it, so the counts of one pool move together.
template <typename Record>
void AdvanceCounters(Record* shots, int count, const VolleyTimer& t) {
    for (int i = 0; i < count; ++i) {
        shots[i].volleyCounter += 1;
        if (shots[i].volleyCounter >= t.wrap) shots[i].volleyCounter = t.restart;
    }
}

// Each record of group j is checked against trigger j on its own, and the group's first record
// goes to the emitter so that arcs and pairs write the whole group. For example, with A12 at count
// 20, records 2 and 3 fire with first 2.
template <typename Record>
void FireDueGroups(Record* shots, const VolleyTimer& t) {
    for (int j = 0; j < t.triggerCount; ++j) {
        const int first = j * t.group;
        for (int i = first; i < first + t.group; ++i)
            if (shots[i].volleyCounter == t.triggers[j]) EmitPoolShot(t.pool, i, first);
    }
}

// Distinct triggers mean at most one spiral record fires per call: record j, passed as its own
// group start.
void FireDueSpiral(const VolleyTimer& t) {
    const int count = BossOneVolleyCounters[t.shared];
    for (int j = 0; j < t.triggerCount; ++j)
        if (count == t.triggers[j]) EmitPoolShot(t.pool, j, j);
}

static_assert(RowsMatchCatalogue(VolleyTimers,
                                 [](const CatalogueFacts& c) { return c.launcher == ShotPoolLauncher::Emitter; }),
              "every pool the emitters launch has one timer row");

// The group bound keeps every index FireDueGroups forms inside the pool. A count never holds wrap,
// and after the first cycle it never drops below restart, so triggers outside 1 to wrap - 1, or
// below restart, would never fire.
constexpr bool TimersFitPools() {
    for (const VolleyTimer& t : VolleyTimers) {
        const CatalogueFacts& c = Catalogue[t.pool];
        if (c.kind != ShotPoolKind::Small && c.kind != ShotPoolKind::Fan && c.kind != ShotPoolKind::Ring) return false;
        if (t.group < 1 || t.triggerCount * t.group > c.count) return false;
        for (int j = 0; j < t.triggerCount; ++j) {
            if (t.triggers[j] <= 0 || t.triggers[j] < t.restart || t.triggers[j] >= t.wrap) return false;
            for (int k = 0; k < j; ++k)
                if (t.triggers[k] == t.triggers[j]) return false;
        }
        if (t.shared >= int(std::size(BossOneVolleyCounters))) return false;
        // Each RunVolleyTimer call steps its shared count, so two timers sharing one entry would
        // advance it twice per frame.
        for (const VolleyTimer& u : VolleyTimers)
            if (&u != &t && t.shared >= 0 && u.shared == t.shared) return false;
    }
    return true;
}
static_assert(TimersFitPools(), "timers pace counted records, their groups fit their pools, triggers lie in the cycle, shared counts are apart");

// Each row's group must be its emitter's: checked by the linker.
[[gnu::used]] constexpr auto TimerGroups = LaunchGroups<VolleyTimers>();

}  // namespace
}  // namespace Pools

using namespace Pools;

// A pool with no timer row is ignored. A shared count is stepped and wrapped before it is
// compared, so a trigger equal to restart fires on the wrapping call.
void RunVolleyTimer(int pool) {
    const VolleyTimer* found = FindRow(VolleyTimers, TimerRow, pool);
    if (!found) return;
    const VolleyTimer& t = *found;
    const EnemyShotPool& p = EnemyShotPools[pool];
    if (t.shared >= 0) {
        int32_t& count = BossOneVolleyCounters[t.shared];
        count += 1;
        if (count >= t.wrap) count = t.restart;
        FireDueSpiral(t);
        return;
    }
    // The kind picks which record array holds the per-record counts; the timer row is the same for
    // every kind.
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
    case ShotPoolKind::Shot:
    case ShotPoolKind::ArmLink:
        break;   // no timer paces these kinds (checked with the table above)
    }
}
