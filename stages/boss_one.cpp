// The stage-one boss: one large picture that comes down on a fixed path, shows
// its damage by hit points and, once they are used up, explodes for seven
// seconds and hands over to stage two.
#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/scenes.h"
#include "game/stage_pools.h"
#include "stages/boss_common.h"
#include "stages/bosses.h"

namespace {

// The boss picture.
constexpr int Width = 440;
constexpr int Height = 360;
// The timer cycles in [138, 160) once the boss stands in place, so these
// windows act only on a frame long enough to carry the timer past the end of
// its cycle; the next frame puts the boss back.
constexpr SwayWindow Sway[] = {
    {162, 171, SwayWindow::Move, 80, 0},    {172, 190, SwayWindow::Move, -80, 0},
    {191, 200, SwayWindow::Move, 80, 0},    {201, 210, SwayWindow::Move, 100, 50},
    {211, 220, SwayWindow::Move, -100, -50}, {221, 230, SwayWindow::Move, -100, 50},
    {231, 240, SwayWindow::Move, 100, -50},
};
constexpr BossRow Row{
    .warningPicture = Asset::BOS111,
    .warningWidth = 480,
    .warningHeight = 480,
    .warningX = float(FieldOffsetX - 60),
    .warningSpeed = 400,
    .holdTo = 20,
    .riseFrom = 21,
    .homeX = float(FieldOffsetX - 40),   // centres the 440-wide picture on the field
    .height = Height,
    .descentSpeed = 80,
    .sway = Sway,
    .cycleFrom = 160,
    .cycleTo = 138,
    // The same figures as the picture's size, but spreads of their own: the
    // bursts start 100 pixels up and left of the picture's corner.
    .burstSpreadX = 440,
    .burstSpreadY = 360,
    .deathSpreadX = 440,
    .deathSpreadY = 360,
    .innerFlames = {140, 220, 50},
    .outerFlames = {60, 300, 100},
    .nextScene = Scene::StageTwo,
    .transitionSteps = StageToStageSteps,
};

}  // namespace

void UpdateBossOneEntrance() { RunBossEntrance(BossOne, BossOneWarning, Row); }

void UpdateBossOne() {
    BossState& b = BossOne;
    if (BossShowsDamageBursts(b.hitPoints)) DrawDamageBursts(b, Row);
    // The same picture whatever the damage, during the death explosions too.
    elDraw::DrawSprite(int(b.x), int(b.y), AssetSlots[Asset::BOSS11], 0, 0, Width, Height);
    DrawDamageFire(b, BossOneFireFrame, Row);
    FinishBossOne();
}

void FinishBossOne() { FinishBoss(BossOne, BigExplosionsOne, SmallExplosionsOne, Row); }
