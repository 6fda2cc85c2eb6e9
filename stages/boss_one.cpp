// The stage-one boss: one large picture that comes down on a fixed path, shows
// its damage by hit points and, once they are used up, explodes for seven
// seconds and hands over to stage two.
#include <cstdlib>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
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
// The timer cycles back here once the boss stands in place.
constexpr float CycleTo = 138.0f;
constexpr float CycleFrom = 160.0f;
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
    // The same figures as the picture's size, but spreads of their own: the
    // bursts start 100 pixels up and left of the picture's corner.
    .burstSpreadX = 440,
    .burstSpreadY = 360,
    .deathSpreadX = 440,
    .deathSpreadY = 360,
};

}  // namespace

void UpdateBossOneEntrance() {
    BossState& b = BossOne;
    BossWarningPicture& w = BossOneWarning;
    b.entranceTimer += 10.0f * FrameSeconds;
    const float t = b.entranceTimer;
    const float step = FrameSeconds;

    RunBossEntrance(b, w, t, Row);
    // The windows from 162 on act only on a frame long enough to carry the
    // timer past the end of its cycle; the next frame puts the boss back.
    if (t >= 162 && t <= 171) b.x += 80 * step;
    if (t >= 172 && t <= 190) b.x -= 80 * step;
    if (t >= 191 && t <= 200) b.x += 80 * step;
    if (t >= 201 && t <= 210) b.y += 50 * step, b.x += 100 * step;
    if (t >= 211 && t <= 220) b.y -= 50 * step, b.x -= 100 * step;
    if (t >= 221 && t <= 230) b.y += 50 * step, b.x -= 100 * step;
    if (t >= 231 && t <= 240) b.y -= 50 * step, b.x += 100 * step;
    if (t >= CycleFrom) b.entranceTimer = CycleTo;
}

void UpdateBossOne() {
    BossState& b = BossOne;
    if (BossShowsDamageBursts(b.hitPoints)) DrawDamageBursts(b, Row);
    // The same picture whatever the damage, during the death explosions too.
    elDraw::DrawSprite(int(b.x), int(b.y), AssetSlots[Asset::BOSS11], 0, 0, Width, Height);
    const int f = BossOneFireFrame;
    const int x = int(b.x), y = int(b.y);
    if (b.hitPoints > 0 && b.hitPoints <= 90) {
        DrawFlame(x + 140, y + 50 + 28 * f, f);
        DrawFlame(x + 220, y + 50 + 28 * f, f);
    }
    if (b.hitPoints > 0 && b.hitPoints <= 70) {
        DrawFlame(x + 60, y + 100 + 28 * f, f);
        DrawFlame(x + 300, y + 100 + 28 * f, f);
    }
    BossOneFireFrame = BossOneFireFrame >= 9 ? 0 : BossOneFireFrame + 1;
    FinishBossOne();
}

void FinishBossOne() {
    BossState& b = BossOne;
    if (b.hitPoints > 0) return;
    DrawDeathExplosions(b, BigExplosionsOne, SmallExplosionsOne, Row);
    b.deathTimer += 10.0f * FrameSeconds;
    if (b.deathTimer > DeathSeconds10) {
        // The snapshot holds only what this frame has drawn so far; the rest
        // of the frame runs on the fresh stage state.
        ResetStageState();
        ResetStagePools();
        StartScreenTransition(StageToStageSteps);
        CurrentScene = Scene::StageTwo;
        PreviousScene = 0;
    }
}
