// The stage-two boss's arms: two chains of seven links that shoot out from the
// boss, swing towards straight down and slide out at the bottom. A chain is
// retired as a whole when its hindmost link (link 0) leaves the screen, so a
// launch always starts all seven links together from one point.
#include <cmath>
#include <iterator>
#include <numbers>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/stage_pools.h"
#include "stages/bosses.h"

namespace {

constexpr float StartAngle = float(std::numbers::pi / 5);
constexpr float TurnStep = float(std::numbers::pi / 140);
// Turning stops once the timer has passed this (0.85 s).
constexpr float TurnTimerEnd = 17.0f;
constexpr float LinkSpeeds[ArmLinkCount] = {163, 171, 178, 184, 188, 191, 193};
constexpr int LinkSize = 30;

// The left arm is the mirror image of the right one: side -1 is the left.
struct Arm {
    ArmLinkRecord* links;
    int side;          // -1 left, +1 right
    float offsetX;     // launch point from the boss's corner
    int linkPicture, headPicture;
};

Arm LeftArm() { return {PoolB29, -1, 185, Asset::VAL3017A, Asset::VAL3015A}; }
Arm RightArm() { return {PoolB30, 1, 285, Asset::VAL3018A, Asset::VAL3016A}; }

void Launch(const Arm& arm) {
    for (int k = 0; k < ArmLinkCount; ++k) {
        ArmLinkRecord& l = arm.links[k];
        if (l.active != 0) continue;
        l.active = 1;
        l.turnTimer = 0;
        l.angle = arm.side * StartAngle;
        l.driftX = l.driftY = 0;
        l.x = BossTwo.x + arm.offsetX;
        l.y = BossTwo.y + 30;
        l.speed = LinkSpeeds[k];
    }
}

void Update(const Arm& arm) {
    const float s = float(arm.side);
    for (int k = 0; k < ArmLinkCount; ++k) {
        ArmLinkRecord& l = arm.links[k];
        if (l.active != 0) {
            // The heading before this frame's turn.
            l.y += s * std::sin(l.angle) * l.speed * FrameSeconds;
            l.x += s * std::cos(l.angle) * l.speed * FrameSeconds;
            // The turn is a fixed step per frame, so the swing depends on the frame rate.
            l.turnTimer += 20.0f * FrameSeconds;
            if (l.turnTimer <= TurnTimerEnd) l.angle += s * TurnStep;
            if (l.turnTimer >= TurnTimerEnd) l.turnTimer = 18.0f;
            // The drift stored last frame, then this link's drift for the next.
            l.x += s * l.driftX * FrameSeconds;
            l.y -= l.driftY * FrameSeconds;
            l.driftX = l.driftY = float(16 - 7 * k);
        }
        // Whole chain out once link 0 has left the screen (not just the field).
        const ArmLinkRecord& tail = arm.links[0];
        if (tail.x + LinkSize < 0 || tail.x > float(BuildScreenWidth) || tail.y + LinkSize < 0 ||
            tail.y > float(BuildScreenHeight)) {
            l.active = 0;
            l.turnTimer = 0;
            l.angle = s * StartAngle;
            l.driftX = l.driftY = 0;
        }
        // Every link is tested, flying or not: a retired chain still lies where it left.
        if (PlayerAlive != 0) {
            const float dx = l.x - PlayerX, dy = l.y - PlayerY;
            if (dx >= 0 && dx <= 30 && dy >= 10 && dy <= 30) PlayerAlive = 0;
        }
    }
}

void Draw(const Arm& arm) {
    for (int k = 0; k < ArmLinkCount; ++k) {
        const ArmLinkRecord& l = arm.links[k];
        if (l.active == 0) continue;
        const int picture = k == ArmLinkCount - 1 ? arm.headPicture : arm.linkPicture;
        elDraw::DrawSprite(int(l.x), int(l.y), AssetSlots[picture], 0, 0, LinkSize, LinkSize);
    }
}

}  // namespace

void LaunchLeftArm() { Launch(LeftArm()); }
void LaunchRightArm() { Launch(RightArm()); }
void UpdateLeftArm() { Update(LeftArm()); }
void DrawLeftArm() { Draw(LeftArm()); }
void UpdateRightArm() { Update(RightArm()); }
void DrawRightArm() { Draw(RightArm()); }
