// The bosses' attack windows: which pattern runs on which counts of the boss
// clock. The stage frame counts the clock and wraps it; this file only says
// what each count calls. Windows are closed intervals of the count and are
// tested in table order; where windows overlap each one makes its calls, so a
// timer named in two windows of the same count advances twice.
#include <cstdint>
#include <span>

#include "game/stage_pools.h"
#include "stages/bosses.h"
#include "stages/shot_pools.h"

namespace {

namespace P = ShotPoolId;

enum class Call : uint8_t { Timer, Volley, LeftArm, RightArm, FallingGroup };

// One call for each pool from first to last in catalogue order, which is the
// order of the pools' names; the arm launchers take no pool.
struct Step {
    Call call;
    int first, last;
};

struct Window {
    int first, last;   // counts, both included
    int stepCount;
    Step steps[4];
};

constexpr Step T(int pool) { return {Call::Timer, pool, pool}; }
constexpr Step V(int pool) { return {Call::Volley, pool, pool}; }
constexpr Step V(int first, int last) { return {Call::Volley, first, last}; }
constexpr Step G(int first, int last) { return {Call::FallingGroup, first, last}; }
constexpr Step LeftArm{Call::LeftArm, -1, -1};
constexpr Step RightArm{Call::RightArm, -1, -1};

template <typename... Steps>
constexpr Window W(int first, int last, Steps... steps) {
    static_assert(sizeof...(steps) <= 4);
    return {first, last, int(sizeof...(steps)), {steps...}};
}

// The ranges below take in no other pool.
static_assert(P::PoolA08 - P::PoolA03 == 5);
static_assert(P::PoolB19 - P::PoolB11 == 8 && P::PoolB10 - P::PoolB08 == 2);
static_assert(P::PoolB65 - P::PoolB57 == 8);

// The stage-one boss fires three-way fans from each of two muzzles
// (PoolA03 to PoolA08), the stage-two boss six-way ones (PoolB11 to PoolB19,
// then PoolB08 to PoolB10).
constexpr Window BossOneWindows[] = {
    W(1, 200, T(P::PoolA22)),
    W(600, 900, T(P::PoolA22)),
    W(1400, 1900, T(P::PoolA22)),
    W(2300, 2800, V(P::PoolA02), V(P::PoolA10)),
    W(3300, 3600, V(P::PoolA02), V(P::PoolA10)),
    W(3600, 4250, V(P::PoolA03, P::PoolA08)),
    W(1, 3000, T(P::PoolA31), T(P::PoolA32)),
    W(1400, 4300, T(P::PoolA29), T(P::PoolA30)),
    W(2000, 4300, T(P::PoolA33), T(P::PoolA34)),
    W(100, 170, V(P::PoolA02), V(P::PoolA10)),
    W(170, 200, V(P::PoolA03, P::PoolA08)),
    W(200, 300, T(P::PoolA21)),
    W(250, 460, T(P::PoolA19)),
    W(400, 580, T(P::PoolA20)),
    W(500, 600, T(P::PoolA13), T(P::PoolA12)),
    W(600, 800, T(P::PoolA14), T(P::PoolA15)),
    W(600, 720, V(P::PoolA02), V(P::PoolA10)),
    W(720, 760, V(P::PoolA03, P::PoolA08)),
    W(800, 900, T(P::PoolA35), T(P::PoolA36), T(P::PoolA13), T(P::PoolA12)),
    W(900, 1100, T(P::PoolA11)),
    W(1100, 1400, V(P::PoolA03, P::PoolA08)),
};

constexpr Window BossTwoWindows[] = {
    W(200, 250, T(P::PoolB25), T(P::PoolB26), T(P::PoolB23), T(P::PoolB24)),
    W(250, 400, T(P::PoolB25), T(P::PoolB26), T(P::PoolB23), T(P::PoolB24)),
    W(300, 500, LeftArm, RightArm),
    W(350, 380, V(P::PoolB11, P::PoolB19), V(P::PoolB08, P::PoolB10)),
    W(400, 500, T(P::PoolB48), T(P::PoolB49)),
    W(450, 500, T(P::PoolB20)),
    W(500, 700, T(P::PoolB23), T(P::PoolB24)),
    W(480, 580, T(P::PoolB22), T(P::PoolB21)),
    W(580, 700, T(P::PoolB27), T(P::PoolB28)),
    W(800, 900, V(P::PoolB11, P::PoolB19), V(P::PoolB08, P::PoolB10)),
    W(700, 900, LeftArm, RightArm),
    W(700, 1000, T(P::PoolB23), T(P::PoolB24)),
    W(750, 1100, T(P::PoolB25), T(P::PoolB26)),
    W(1050, 1300, T(P::PoolB27), T(P::PoolB28)),
    W(1320, 1500, T(P::PoolB43), T(P::PoolB44)),
    W(1520, 1800, T(P::PoolB45), T(P::PoolB46)),
    W(1820, 2000, T(P::PoolB40)),
    W(2020, 2300, T(P::PoolB41), T(P::PoolB42)),
    // The falling groups: the first 30 counts of every cycle.
    W(1, 30, G(P::PoolB57, P::PoolB65)),
};

void Run(const Step& step) {
    for (int pool = step.first; pool <= step.last; ++pool) {
        switch (step.call) {
        case Call::Timer: RunVolleyTimer(pool); break;
        case Call::Volley: FireAimedVolley(pool); break;
        case Call::LeftArm: LaunchLeftArm(); break;
        case Call::RightArm: LaunchRightArm(); break;
        case Call::FallingGroup: LaunchFallingShotGroup(pool); break;
        }
    }
}

void RunWindowsAt(int k, std::span<const Window> windows) {
    for (const Window& w : windows)
        if (w.first <= k && k <= w.last)
            for (int s = 0; s < w.stepCount; ++s) Run(w.steps[s]);
}

}  // namespace

void RunBossOneAttackWindows() { RunWindowsAt(BossOneTimeline, BossOneWindows); }
void RunBossTwoAttackWindows() { RunWindowsAt(BossTwoTimeline, BossTwoWindows); }
