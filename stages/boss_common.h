// What both bosses do alike: the stage frame's boss block, the entrance and
// sway, damage bursts and fire, death explosions and the change of scene.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/scenes.h"
#include "game/stage_pools.h"

// Tenths of a second of death explosions before the scene changes.
constexpr float DeathSeconds10 = 70.0f;

// A stage's boss block: the boss, its attack timeline and its forced end.
struct BossBlock {
    // The block runs once the distance is above this. It has no upper bound:
    // the boss's finish ends the stage about 70 distance units after the forced
    // end at the latest, and a single stalled frame (a debugger stop, a suspend;
    // about 5 s) that carried the distance past the end of the forced-end band
    // would otherwise close the block before the finish ran, leaving a stage
    // that never ends.
    float from;
    // The boss is destroyed by distance from here on if the player has not done it.
    float forcedEnd;
    // The attack timeline counts while the boss's hit points lie between 0 and
    // this: it attacks only once hurt (it starts above this), and not while dying.
    float timelineHitPoints;
    int32_t timelineLength;    // the count goes back to 0 once it reaches this
    BossState* boss;
    int32_t* timeline;
    void (*entrance)();
    void (*update)();          // ends with finish
    void (*attackWindows)();   // the calls of the timeline's count
    void (*finish)();
};

inline void RunBossBlock(const BossBlock& block) {
    if (StageDistance > block.from) {
        block.entrance();
        block.update();

        // The update may have ended the stage and reset the boss and its clock.
        BossState& b = *block.boss;
        if (b.hitPoints > 0.0f && b.hitPoints < block.timelineHitPoints) {
            *block.timeline += 1;
            block.attackWindows();
            if (*block.timeline >= block.timelineLength) *block.timeline = 0;
        }

        // A second finish call this frame, so the death runs twice as fast and
        // ends inside the band.
        if (StageDistance >= block.forcedEnd) {
            b.hitPoints = 0.0f;
            block.finish();
        }
    }
}

// A window of the entrance timer from 162 on, both bounds included: the boss
// moves at (speedX, speedY) pixels per second, or goes back home.
struct SwayWindow {
    enum Kind : uint8_t { Move, SetHome };
    float from, to;
    Kind kind;
    float speedX, speedY;
};

// Two flames of the damage fire, at these offsets from the boss's corner.
struct FlamePair {
    int leftX, rightX, y;
};

// One boss's constants.
struct BossRow {
    // How it comes in, by its entrance timer: its warning picture waits below
    // the screen (where the clip hides it) until holdTo, rises from riseFrom
    // and is parked once it has left the top; the boss waits above the screen,
    // comes down from 91 and stands at (homeX, 0) from 135.
    int warningPicture;        // asset id
    int warningWidth, warningHeight;
    float warningX, warningSpeed;
    float holdTo, riseFrom;
    float homeX;
    int height;                // of the boss picture, which starts just above the screen
    float descentSpeed;
    // Then it sways (or holds still) through these windows in their order, and
    // its timer goes back from cycleFrom to cycleTo.
    std::span<const SwayWindow> sway;
    float cycleFrom, cycleTo;
    // Its explosions land at random within these spreads from a point near its
    // corner: the damage bursts from 100 left of and 100 above it, the big death
    // explosions from 100 left of it, the small ones from 40 left of it.
    int burstSpreadX, burstSpreadY;
    int deathSpreadX, deathSpreadY;
    // Its damage fire: the inner pair from 90 hit points, the outer from 70.
    FlamePair innerFlames, outerFlames;
    // Where its end leads.
    int nextScene;
    int transitionSteps;
};

inline void RunBossEntrance(BossState& b, BossWarningPicture& w, const BossRow& e) {
    b.entranceTimer += 10.0f * FrameSeconds;
    const float t = b.entranceTimer;
    const int slot = AssetSlots[e.warningPicture];
    if (t >= 0 && t <= e.holdTo) {
        elDraw::DrawSprite(int(w.x), int(w.y), slot, 0, 0, e.warningWidth, e.warningHeight);
        w.x = e.warningX;
        w.y = float(BuildScreenHeight);
        w.speed = e.warningSpeed;
    }
    if (t > e.riseFrom && t <= 59) {
        elDraw::DrawSprite(int(w.x), int(w.y), slot, 0, 0, e.warningWidth, e.warningHeight);
        w.x = e.warningX;
        w.y -= w.speed * FrameSeconds;
        if (w.y < -480.0f) {
            w.speed = 0;
            w.x = ParkedX;
            w.y = ParkedY;
        }
    }
    if (t > 60 && t <= 90) b.x = e.homeX, b.y = -float(e.height);
    if (t >= 91 && t <= 135) b.y += e.descentSpeed * FrameSeconds;
    if (t >= 135 && t <= 162) b.x = e.homeX, b.y = 0;
    for (const SwayWindow& s : e.sway) {
        if (t < s.from || t > s.to) continue;
        if (s.kind == SwayWindow::SetHome) {
            b.x = e.homeX, b.y = 0;
        } else {
            b.x += s.speedX * FrameSeconds;
            b.y += s.speedY * FrameSeconds;
        }
    }
    if (t >= e.cycleFrom) b.entranceTimer = e.cycleTo;
}

// Bursts show in three bands of hit points on the way down.
inline bool BossShowsDamageBursts(float hp) {
    return (hp > 470 && hp <= 530) || (hp > 270 && hp <= 330) || (hp > 120 && hp <= 180);
}

// Each record is drawn where the previous frame placed it, then moved to a
// fresh random point around the boss; every record plays the blast.
inline void DrawDamageBursts(const BossState& b, const BossRow& row) {
    for (BossExplosionRecord& e : BigExplosionsOne) {
        elDraw::DrawSprite(int(e.x), int(e.y), AssetSlots[Asset::BBAK1B], e.frame * 160, 0, e.frame * 160 + 160, 160);
        e.frame = e.frame >= 3 ? 0 : e.frame + 1;
        e.x = b.x + float(std::rand() % row.burstSpreadX) - 100;
        e.y = b.y + float(std::rand() % row.burstSpreadY) - 100;
        elSound::Play(AssetSlots[Asset::BOM], -1);
    }
}

inline void DrawFlame(int x, int y, int frame) {
    elDraw::DrawSprite(x, y, AssetSlots[Asset::ZBAK3B], frame * 80, 0, frame * 80 + 80, 80);
}

// Each flame slides 28 pixels down per animation step and jumps back when the
// frame returns to 0. The frame advances on every call, drawn or not.
inline void DrawDamageFire(const BossState& b, int32_t& fireFrame, const BossRow& row) {
    const int f = fireFrame;
    const int x = int(b.x), y = int(b.y);
    if (b.hitPoints > 0 && b.hitPoints <= 90) {
        DrawFlame(x + row.innerFlames.leftX, y + row.innerFlames.y + 28 * f, f);
        DrawFlame(x + row.innerFlames.rightX, y + row.innerFlames.y + 28 * f, f);
    }
    if (b.hitPoints > 0 && b.hitPoints <= 70) {
        DrawFlame(x + row.outerFlames.leftX, y + row.outerFlames.y + 28 * f, f);
        DrawFlame(x + row.outerFlames.rightX, y + row.outerFlames.y + 28 * f, f);
    }
    fireFrame = fireFrame >= 9 ? 0 : fireFrame + 1;
}

// One frame of death explosions; one blast sound for the frame.
template <int BigCount, int SmallCount>
void DrawDeathExplosions(const BossState& b, BossExplosionRecord (&big)[BigCount],
                         BossExplosionRecord (&small)[SmallCount], const BossRow& row) {
    for (BossExplosionRecord& e : big) {
        elDraw::DrawSprite(int(e.x), int(e.y), AssetSlots[Asset::BBAK1B], e.frame * 160, 0, e.frame * 160 + 160, 160);
        e.frame = e.frame >= 3 ? 0 : e.frame + 1;
        e.x = b.x + float(std::rand() % row.deathSpreadX) - 100;
        e.y = b.y + float(std::rand() % row.deathSpreadY);
    }
    for (BossExplosionRecord& e : small) {
        elDraw::DrawSprite(int(e.x), int(e.y), AssetSlots[Asset::ZBAK1B], e.frame * 60, 0, e.frame * 60 + 60, 60);
        e.frame = e.frame >= 9 ? 0 : e.frame + 1;
        e.x = b.x + float(std::rand() % row.deathSpreadX) - 40;
        e.y = b.y + float(std::rand() % row.deathSpreadY);
    }
    elSound::Play(AssetSlots[Asset::BOM], -1);
}

// Nothing while the boss has hit points left; otherwise one frame of its death
// explosions, and after seven seconds of them the change of scene. The
// snapshot holds only what this frame has drawn so far; the rest of the frame
// runs on the fresh stage state.
template <int BigCount, int SmallCount>
void FinishBoss(BossState& b, BossExplosionRecord (&big)[BigCount], BossExplosionRecord (&small)[SmallCount],
                const BossRow& row) {
    if (b.hitPoints > 0) return;
    DrawDeathExplosions(b, big, small, row);
    b.deathTimer += 10.0f * FrameSeconds;
    if (b.deathTimer > DeathSeconds10) {
        ResetStageState();
        ResetStagePools();
        StartScreenTransition(row.transitionSteps);
        CurrentScene = row.nextScene;
        PreviousScene = 0;
    }
}
