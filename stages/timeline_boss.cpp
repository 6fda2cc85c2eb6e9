// The bosses' attack windows: which pattern runs on which counts of the boss
// clock. The stage frame counts the clock and wraps it; this file only says
// what each count calls. Windows are closed intervals of the count and are
// tested in table order; where windows overlap each one makes its calls, so a
// timer named in two windows of the same count advances twice.
#include <cstddef>
#include <cstdint>

#include "game/stage_pools.h"
#include "stages/bosses.h"
#include "stages/shot_pools.h"

namespace {

namespace P = ShotPoolId;

enum class Call : uint8_t { Timer, Volley, LeftArm, RightArm, FallingGroup };

struct Step {
    Call call;
    int pool;          // unused by the arm launchers
};

struct Window {
    int first, last;   // counts, both included
    int stepCount;
    Step steps[12];
};

constexpr Step T(int pool) { return {Call::Timer, pool}; }
constexpr Step V(int pool) { return {Call::Volley, pool}; }
constexpr Step G(int pool) { return {Call::FallingGroup, pool}; }
constexpr Step LeftArm{Call::LeftArm, -1};
constexpr Step RightArm{Call::RightArm, -1};

template <typename... Steps>
constexpr Window W(int first, int last, Steps... steps) {
    return {first, last, int(sizeof...(steps)), {steps...}};
}

// The stage-one boss fires three-way fans from each of two muzzles.
#define VK_FANS_ONE V(P::PoolA03), V(P::PoolA04), V(P::PoolA05), V(P::PoolA06), V(P::PoolA07), V(P::PoolA08)
// The stage-two boss fires six-way fans from each of two muzzles.
#define VK_FANS_TWO                                                                                    \
    V(P::PoolB11), V(P::PoolB12), V(P::PoolB13), V(P::PoolB14), V(P::PoolB15), V(P::PoolB16),          \
        V(P::PoolB17), V(P::PoolB18), V(P::PoolB19), V(P::PoolB08), V(P::PoolB09), V(P::PoolB10)


constexpr Window BossOneWindows[] = {
    W(1, 200, T(P::PoolA22)),
    W(600, 900, T(P::PoolA22)),
    W(1400, 1900, T(P::PoolA22)),
    W(2300, 2800, V(P::PoolA02), V(P::PoolA10)),
    W(3300, 3600, V(P::PoolA02), V(P::PoolA10)),
    W(3600, 4250, VK_FANS_ONE),
    W(1, 3000, T(P::PoolA31), T(P::PoolA32)),
    W(1400, 4300, T(P::PoolA29), T(P::PoolA30)),
    W(2000, 4300, T(P::PoolA33), T(P::PoolA34)),
    W(100, 170, V(P::PoolA02), V(P::PoolA10)),
    W(170, 200, VK_FANS_ONE),
    W(200, 300, T(P::PoolA21)),
    W(250, 460, T(P::PoolA19)),
    W(400, 580, T(P::PoolA20)),
    W(500, 600, T(P::PoolA13), T(P::PoolA12)),
    W(600, 800, T(P::PoolA14), T(P::PoolA15)),
    W(600, 720, V(P::PoolA02), V(P::PoolA10)),
    W(720, 760, VK_FANS_ONE),
    W(800, 900, T(P::PoolA35), T(P::PoolA36), T(P::PoolA13), T(P::PoolA12)),
    W(900, 1100, T(P::PoolA11)),
    W(1100, 1400, VK_FANS_ONE),
};


constexpr Window BossTwoWindows[] = {
    W(200, 250, T(P::PoolB25), T(P::PoolB26), T(P::PoolB23), T(P::PoolB24)),
    W(250, 400, T(P::PoolB25), T(P::PoolB26), T(P::PoolB23), T(P::PoolB24)),
    W(300, 500, LeftArm, RightArm),
    W(350, 380, VK_FANS_TWO),
    W(400, 500, T(P::PoolB48), T(P::PoolB49)),
    W(450, 500, T(P::PoolB20)),
    W(500, 700, T(P::PoolB23), T(P::PoolB24)),
    W(480, 580, T(P::PoolB22), T(P::PoolB21)),
    W(580, 700, T(P::PoolB27), T(P::PoolB28)),
    W(800, 900, VK_FANS_TWO),
    W(700, 900, LeftArm, RightArm),
    W(700, 1000, T(P::PoolB23), T(P::PoolB24)),
    W(750, 1100, T(P::PoolB25), T(P::PoolB26)),
    W(1050, 1300, T(P::PoolB27), T(P::PoolB28)),
    W(1320, 1500, T(P::PoolB43), T(P::PoolB44)),
    W(1520, 1800, T(P::PoolB45), T(P::PoolB46)),
    W(1820, 2000, T(P::PoolB40)),
    W(2020, 2300, T(P::PoolB41), T(P::PoolB42)),
    // The falling groups: the first 30 counts of every cycle.
    W(1, 30, G(P::PoolB57), G(P::PoolB58), G(P::PoolB59), G(P::PoolB60), G(P::PoolB61), G(P::PoolB62),
      G(P::PoolB63), G(P::PoolB64), G(P::PoolB65)),
};

#undef VK_FANS_ONE
#undef VK_FANS_TWO

template <std::size_t N>
int WindowsAt(const Window (&windows)[N], int k, int* out) {
    int n = 0;
    for (std::size_t w = 0; w < N; ++w)
        if (windows[w].first <= k && k <= windows[w].last) out[n++] = int(w) + 1;
    return n;
}

void Run(const Window& w) {
    for (int s = 0; s < w.stepCount; ++s) {
        const Step& step = w.steps[s];
        switch (step.call) {
        case Call::Timer: RunVolleyTimer(step.pool); break;
        case Call::Volley: FireAimedVolley(step.pool); break;
        case Call::LeftArm: LaunchLeftArm(); break;
        case Call::RightArm: LaunchRightArm(); break;
        case Call::FallingGroup: LaunchFallingShotGroup(step.pool); break;
        }
    }
}

template <std::size_t N>
void RunWindowsAt(int k, const Window (&windows)[N]) {
    int open[N];
    const int count = WindowsAt(windows, k, open);
    for (int w = 0; w < count; ++w) Run(windows[open[w] - 1]);
}

}  // namespace

int BossOneWindowsAt(int k, int* windows) { return WindowsAt(BossOneWindows, k, windows); }
int BossTwoWindowsAt(int k, int* windows) { return WindowsAt(BossTwoWindows, k, windows); }

void RunBossOneAttackWindows() { RunWindowsAt(BossOneTimeline, BossOneWindows); }
void RunBossTwoAttackWindows() { RunWindowsAt(BossTwoTimeline, BossTwoWindows); }
