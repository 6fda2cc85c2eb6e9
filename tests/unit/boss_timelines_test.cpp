// The bosses' attack windows: at both bounds of every window and at the count
// on each side of it, the calls each stage's timeline makes, in their order,
// against the windows as written out here.
//
// The unit-test program is linked with the five calls that the windows make
// wrapped (tests/cmake/boss_timelines.cmake); while a test records, a call is
// noted and goes no further.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/stage_pools.h"
#include "stages/shot_pools.h"

namespace {

namespace P = ShotPoolId;

// The five wrapped calls; the order here must match the `names` table in PrintTo, which is indexed
// by the enum's value.
enum class Call { Timer, Volley, LeftArm, RightArm, FallingGroup };

// One recorded call; the defaulted `==` lets EXPECT_EQ compare whole vectors of them.
struct Made {
    Call call;
    int pool;   // -1 for the arms
    bool operator==(const Made&) const = default;
};

// GoogleTest finds this PrintTo by argument-dependent lookup and uses it to print Made values in
// failure messages; the pool's name is printed only when `pool` is not -1.
void PrintTo(const Made& m, std::ostream* os) {
    static const char* const names[] = {"RunVolleyTimer", "FireAimedVolley", "LaunchLeftArm", "LaunchRightArm",
                                        "LaunchFallingShotGroup"};
    *os << names[int(m.call)];
    if (m.pool >= 0) *os << " " << EnemyShotPools[m.pool].name;
}

// Non-null only while a Recorder lives; each wrapper tests it to choose between noting the call
// and passing it on to the real function.
std::vector<Made>* Recording = nullptr;

// Only called by the wrappers after they have checked that Recording is set, so it dereferences
// without a check.
void Note(Call call, int pool) { Recording->push_back({call, pool}); }

// Records the calls while it lives.
struct Recorder {
    std::vector<Made> made;
    // Only one Recorder can be active at once, because a second one would take over the pointer
    // and its destructor would clear it.
    Recorder() { Recording = &made; }
    ~Recorder() { Recording = nullptr; }
};

}  // namespace

// With the linker's `--wrap`, the `__real_` names bind to the real functions, here the
// Itanium-mangled RunVolleyTimer(int), FireAimedVolley(int), LaunchLeftArm(), LaunchRightArm() and
// LaunchFallingShotGroup(int).
extern "C" void __real__Z14RunVolleyTimeri(int);
extern "C" void __real__Z15FireAimedVolleyi(int);
extern "C" void __real__Z13LaunchLeftArmv();
extern "C" void __real__Z14LaunchRightArmv();
extern "C" void __real__Z22LaunchFallingShotGroupi(int);

// Calls to the real symbol are routed here; while recording, the call is noted and never reaches
// the game.
extern "C" void __wrap__Z14RunVolleyTimeri(int pool) {
    Recording ? Note(Call::Timer, pool) : __real__Z14RunVolleyTimeri(pool);
}
extern "C" void __wrap__Z15FireAimedVolleyi(int pool) {
    Recording ? Note(Call::Volley, pool) : __real__Z15FireAimedVolleyi(pool);
}
extern "C" void __wrap__Z13LaunchLeftArmv() { Recording ? Note(Call::LeftArm, -1) : __real__Z13LaunchLeftArmv(); }
extern "C" void __wrap__Z14LaunchRightArmv() { Recording ? Note(Call::RightArm, -1) : __real__Z14LaunchRightArmv(); }
extern "C" void __wrap__Z22LaunchFallingShotGroupi(int pool) {
    Recording ? Note(Call::FallingGroup, pool) : __real__Z22LaunchFallingShotGroupi(pool);
}

namespace {

// Short makers so that the window tables below read as lists of calls.
Made T(int pool) { return {Call::Timer, pool}; }
Made V(int pool) { return {Call::Volley, pool}; }
Made G(int pool) { return {Call::FallingGroup, pool}; }
const Made LeftArm{Call::LeftArm, -1};
const Made RightArm{Call::RightArm, -1};

// One attack window of a stage's timeline: while the stage's count lies in [first, last], its
// calls are made in this order.
struct Window {
    int first, last;   // counts, both included
    std::vector<Made> calls;
};

// The six aimed volleys that several of the first stage's windows share.
const std::vector<Made> FansOne = {V(P::PoolA03), V(P::PoolA04), V(P::PoolA05),
                                   V(P::PoolA06), V(P::PoolA07), V(P::PoolA08)};

// Windows overlap and are not sorted. At count 3600, for example, the windows {3300, 3600} and
// {3600, 4250} both hold, so the expected calls are V(A02), V(A10) and then the six of FansOne. At
// count 1, the expected calls are T(A22) and then T(A31), T(A32).
const std::vector<Window> StageOne = {
    {1, 200, {T(P::PoolA22)}},
    {600, 900, {T(P::PoolA22)}},
    {1400, 1900, {T(P::PoolA22)}},
    {2300, 2800, {V(P::PoolA02), V(P::PoolA10)}},
    {3300, 3600, {V(P::PoolA02), V(P::PoolA10)}},
    {3600, 4250, FansOne},
    {1, 3000, {T(P::PoolA31), T(P::PoolA32)}},
    {1400, 4300, {T(P::PoolA29), T(P::PoolA30)}},
    {2000, 4300, {T(P::PoolA33), T(P::PoolA34)}},
    {100, 170, {V(P::PoolA02), V(P::PoolA10)}},
    {170, 200, FansOne},
    {200, 300, {T(P::PoolA21)}},
    {250, 460, {T(P::PoolA19)}},
    {400, 580, {T(P::PoolA20)}},
    {500, 600, {T(P::PoolA13), T(P::PoolA12)}},
    {600, 800, {T(P::PoolA14), T(P::PoolA15)}},
    {600, 720, {V(P::PoolA02), V(P::PoolA10)}},
    {720, 760, FansOne},
    {800, 900, {T(P::PoolA35), T(P::PoolA36), T(P::PoolA13), T(P::PoolA12)}},
    {900, 1100, {T(P::PoolA11)}},
    {1100, 1400, FansOne},
};

const std::vector<Made> FansTwo = {V(P::PoolB11), V(P::PoolB12), V(P::PoolB13), V(P::PoolB14),
                                   V(P::PoolB15), V(P::PoolB16), V(P::PoolB17), V(P::PoolB18),
                                   V(P::PoolB19), V(P::PoolB08), V(P::PoolB09), V(P::PoolB10)};

// At count 250, both {200, 250} and {250, 400} hold, so the same four timers are expected twice in
// a row.
const std::vector<Window> StageTwo = {
    {200, 250, {T(P::PoolB25), T(P::PoolB26), T(P::PoolB23), T(P::PoolB24)}},
    {250, 400, {T(P::PoolB25), T(P::PoolB26), T(P::PoolB23), T(P::PoolB24)}},
    {300, 500, {LeftArm, RightArm}},
    {350, 380, FansTwo},
    {400, 500, {T(P::PoolB48), T(P::PoolB49)}},
    {450, 500, {T(P::PoolB20)}},
    {500, 700, {T(P::PoolB23), T(P::PoolB24)}},
    {480, 580, {T(P::PoolB22), T(P::PoolB21)}},
    {580, 700, {T(P::PoolB27), T(P::PoolB28)}},
    {800, 900, FansTwo},
    {700, 900, {LeftArm, RightArm}},
    {700, 1000, {T(P::PoolB23), T(P::PoolB24)}},
    {750, 1100, {T(P::PoolB25), T(P::PoolB26)}},
    {1050, 1300, {T(P::PoolB27), T(P::PoolB28)}},
    {1320, 1500, {T(P::PoolB43), T(P::PoolB44)}},
    {1520, 1800, {T(P::PoolB45), T(P::PoolB46)}},
    {1820, 2000, {T(P::PoolB40)}},
    {2020, 2300, {T(P::PoolB41), T(P::PoolB42)}},
    {1, 30,
     {G(P::PoolB57), G(P::PoolB58), G(P::PoolB59), G(P::PoolB60), G(P::PoolB61), G(P::PoolB62), G(P::PoolB63),
      G(P::PoolB64), G(P::PoolB65)}},
};

// Every window that holds k makes its calls, in table order; where windows
// share a count, a call named in both is made twice.
std::vector<Made> Expected(const std::vector<Window>& windows, int k) {
    // Works from the tables alone, so each count's expectation covers every overlapping window,
    // not only the one being probed.
    std::vector<Made> calls;
    for (const Window& w : windows)
        if (w.first <= k && k <= w.last) calls.insert(calls.end(), w.calls.begin(), w.calls.end());
    return calls;
}

// For each window, four counts are probed: one before it, both bounds, and one after it. Window
// {1, 200}, for example, is probed at 0, 1, 200 and 201.
TEST(BossTimelines, EveryWindowCallsOnBothBoundsAndNotOneCountOutside) {
    // `clock` is the timeline counter that `run` reads, so setting it picks the moment under test.
    const struct {
        const char* name;
        const std::vector<Window>* windows;
        int32_t* clock;
        void (*run)();
    } stages[] = {{"one", &StageOne, &BossOneTimeline, RunBossOneAttackWindows},
                  {"two", &StageTwo, &BossTwoTimeline, RunBossTwoAttackWindows}};
    // A single Recorder serves the whole test; each probe clears its list rather than making a new
    // one.
    Recorder recorder;
    for (const auto& s : stages) {
        for (std::size_t w = 0; w < s.windows->size(); ++w) {
            const Window& window = (*s.windows)[w];
            for (int k : {window.first - 1, window.first, window.last, window.last + 1}) {
                // Windows are numbered from 1 in the trace to match their place in the table.
                SCOPED_TRACE(testing::Message() << "stage " << s.name << ", window " << w + 1 << ", count " << k);
                // Cleared before each run so that only this count's calls are compared.
                recorder.made.clear();
                *s.clock = k;
                s.run();
                // The count just outside a window may still lie inside a neighbouring one, which
                // is why the full expectation is compared rather than an empty list.
                EXPECT_EQ(recorder.made, Expected(*s.windows, k));
            }
        }
    }
}

}  // namespace
