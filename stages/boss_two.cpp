// The stage-two boss: comes down, then sways from side to side, changes its
// look in four steps as its hit points fall and, once they are used up,
// explodes for seven seconds and hands over to the ending.
#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/scenes.h"
#include "game/stage_pools.h"
#include "stages/boss_common.h"
#include "stages/bosses.h"

namespace {

constexpr float HomeX = float(FieldOffsetX - 70);   // centres the 500-wide picture on the field
// Each back-and-forth ends near home; the short gaps between windows hold the
// boss still.
constexpr SwayWindow Sway[] = {
    {162, 171, SwayWindow::Move, 80, 0},   {172, 190, SwayWindow::Move, -80, 0},
    {191, 200, SwayWindow::Move, 80, 0},   {201, 210, SwayWindow::Move, 100, 0},
    {211, 220, SwayWindow::Move, -100, 0}, {221, 230, SwayWindow::Move, -100, 0},
    {231, 240, SwayWindow::Move, 100, 0},  {241, 250, SwayWindow::SetHome, 0, 0},
    {251, 270, SwayWindow::Move, 100, 0},  {271, 290, SwayWindow::Move, -100, 0},
    {291, 310, SwayWindow::Move, -100, 0}, {311, 330, SwayWindow::Move, 100, 0},
};
// The picture of each look, and the warning picture.
constexpr int Width = 500;
constexpr int Height = 400;
constexpr BossRow Row{
    // The first look itself serves as the warning.
    .warningPicture = Asset::BOSS71,
    .warningWidth = Width,
    .warningHeight = Height,
    .warningX = HomeX,
    .warningSpeed = 500,
    .holdTo = 13,
    .riseFrom = 14,
    .homeX = HomeX,
    .height = Height,
    .descentSpeed = 93,
    .sway = Sway,
    .cycleFrom = 331,
    .cycleTo = 145,
    // The damage bursts spread as the first boss's do, over less than this
    // boss's picture.
    .burstSpreadX = 440,
    .burstSpreadY = 360,
    .deathSpreadX = 500,
    .deathSpreadY = 350,
    .innerFlames = {150, 270, 70},
    .outerFlames = {90, 330, 0},
    .nextScene = Scene::Ending,
    .transitionSteps = EndingSteps,
};

}  // namespace

void UpdateBossTwoEntrance() { RunBossEntrance(BossTwo, BossTwoWarning, Row); }

namespace {

// The look for the hit points; -1 once the exploding boss has been hit past -100.
int BossTwoLook(float hp) {
    if (hp > 500 && hp <= 1000) return Asset::BOSS71;
    if (hp > 300 && hp <= 500) return Asset::BOSS71_1;
    if (hp > 150 && hp <= 300) return Asset::BOSS71_2;
    if (hp > -100 && hp <= 150) return Asset::BOSS71_3;
    return -1;
}

}  // namespace

void UpdateBossTwo() {
    BossState& b = BossTwo;
    if (BossShowsDamageBursts(b.hitPoints)) DrawDamageBursts(b, Row);
    const int look = BossTwoLook(b.hitPoints);
    if (look >= 0) elDraw::DrawSprite(int(b.x), int(b.y), AssetSlots[look], 0, 0, Width, Height);
    DrawDamageFire(b, BossTwoFireFrame, Row);
    FinishBossTwo();
}

void FinishBossTwo() { FinishBoss(BossTwo, BigExplosionsTwo, SmallExplosionsTwo, Row); }
