// Enemies: spawning, the eleven movement patterns, the looks and the explosion.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/enemies.h"
#include "game/model.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Circle adds this to the angle once per call, whatever the frame rate.
constexpr float OneDegree = Pi / 180.0f;
constexpr float CircleSpeed = 170.0f;
constexpr int SpawnColumns = 290;        // spawn x is FieldOffsetX + 0..289
// The ZFIRE1 and ZFIRE2 strips are read in this many 20-pixel frames: the source x runs from 0 to
// 380.
constexpr int FlameFrames = 20;
constexpr int ExplosionFrames = 10;
// An explosion runs its ten frames twice, twenty DrawEnemy calls, before the record is parked.
constexpr int ExplosionPasses = 2;

// Also the off-screen outcome of MoveEnemy; a parked record has active 0, so SpawnEnemy may fill
// it again.
void Park(EnemyRecord& e) {
    e.active = 0;
    e.x = ParkedX;
    e.y = ParkedY;
}

// Velocity rows keyed on the pattern's phase, bounds inclusive. A phase that
// falls between two rows (20.5) matches none and leaves the velocity alone.
struct VelocityRow {
    float from, to;
    // vy comes before vx, so table rows read as {from, to, vy, vx}.
    float vy, vx;
};

// The drift phase grows 10 per second: the sideways speed steps from 10 up to 180 over about the
// first 16 seconds, holds at 180 until phase 380, and the phase wraps at 381, about every 38
// seconds. The vy column is not read, the sink being fixed at 120 per second.
constexpr VelocityRow DriftRows[] = {
    {0, 20, 0, 10},     {21, 40, 0, 15},    {41, 60, 0, 20},     {61, 80, 0, 30},   {81, 100, 0, 40},
    {101, 120, 0, 70},  {121, 140, 0, 120}, {141, 160, 0, 160},  {161, 380, 0, 180},
};

// At 40 per second the dive falls at 220 while swinging sideways for about two and a quarter
// seconds (phase 0 to 90), then from phase 91 stops falling and slides at 90 until the wrap at
// 201, about five seconds in all.
constexpr VelocityRow DiveRows[] = {
    {0, 10, 220, 0},    {11, 20, 220, 40},  {21, 30, 220, 110}, {31, 40, 220, 160}, {41, 50, 220, 210},
    {51, 60, 220, 255}, {61, 70, 220, 310}, {71, 80, 220, 240}, {81, 90, 220, 180}, {91, 200, 0, 90},
};

// At 80 per second the swoop falls, slows to a stop in y at phase 91, then climbs (negative vy)
// and from phase 111 turns back sideways (negative vx), wrapping at 261, about 3.3 seconds in all.
constexpr VelocityRow SwoopRows[] = {
    {0, 10, 320, 0},        {11, 20, 280, 40},      {21, 30, 260, 110},     {31, 40, 240, 160},
    {41, 50, 220, 180},     {51, 60, 220, 200},     {61, 70, 220, 220},     {71, 80, 220, 200},
    {81, 90, 120, 180},     {91, 100, 0, 90},       {101, 110, -90, 0},     {111, 120, -130, -30},
    {121, 130, -160, -60},  {131, 140, -190, -90},  {141, 150, -220, -180}, {151, 260, -220, -240},
};

template <size_t N>
const VelocityRow* RowFor(const VelocityRow (&rows)[N], float phase) {
    // Returns the first row whose bounds hold the phase, or nullptr when none does, and callers
    // then keep the previous velocity. Example: a dive at phase 20.3 matches no row and keeps
    // {220, 40} from the 11-to-20 row.
    for (const VelocityRow& row : rows)
        if (phase >= row.from && phase <= row.to) return &row;
    return nullptr;
}

// Patterns 3 and 4: a fixed sink, a sideways speed that grows with the phase.
void Drift(EnemyRecord& e, float dt, float side) {
    e.y += 120.0f * dt;
    e.x += side * e.vx * dt;
    e.phase += 10.0f * dt;
    if (const VelocityRow* row = RowFor(DriftRows, e.phase)) e.vx = row->vx;
    // The frame that crosses 381 matches no row, keeps 180 and wraps to 0 in the same call, so the
    // next call picks the first row's 10.
    if (e.phase >= 381.0f) e.phase = 0.0f;
}

// Patterns 5 to 8: both velocities follow the phase.
template <size_t N>
void Steer(EnemyRecord& e, float dt, float side, float rate, float wrapAt, const VelocityRow (&rows)[N]) {
    e.y += e.vy * dt;
    e.x += side * e.vx * dt;
    e.phase += rate * dt;
    if (const VelocityRow* row = RowFor(rows, e.phase)) {
        e.vy = row->vy;
        e.vx = row->vx;
    }
    if (e.phase >= wrapAt) e.phase = 0.0f;
}

// Patterns 9 and 10 turn by a degree per call, not per second; the move of a
// frame uses the speed stored before this frame's store of 170.
void Circle(EnemyRecord& e, float dt, float turn) {
    const float a = e.angle;
    const float s = e.speed;
    // With turn 1 a record at angle 0 moves left and at pi/2 moves down; turn -1 mirrors the
    // motion in x, so CircleRight is CircleLeft reflected.
    e.y += turn * std::sin(a) * s * dt;
    e.x -= turn * std::cos(a) * s * dt;
    e.speed = CircleSpeed;
    // A turn that reaches a full circle goes on from one degree, or minus one degree for turn -1.
    e.angle = a + turn * OneDegree;
    if (turn > 0.0f && e.angle >= 2.0f * Pi) e.angle = OneDegree;
    if (turn < 0.0f && e.angle <= -2.0f * Pi) e.angle = -OneDegree;
}

// ---------------------------------------------------------------------------
// Looks.

struct Flame {
    int asset;           // ZFIRE1 or ZFIRE2, 20 by 70 frames side by side
    int dx, dy;
};

struct Look {
    int flameCount;
    Flame flames[2];
    int body;            // -1: the look draws nothing
    int width, height;
    int dx, dy;
};

// Indexed by look number 0 to 10. Looks 3 and 8 have no body and draw nothing, not even flames;
// looks 5 and 6 are the same. Looks 7, 9 and 10 draw their tall bodies up and to the left of the
// record's position by their negative offsets.
constexpr Look Looks[] = {
    {0, {}, Asset::SZAK1, 60, 60, 5, 10},
    {1, {{Asset::ZFIRE1, 25, -40}}, Asset::SZAK2, 70, 80, 0, 0},
    {2, {{Asset::ZFIRE2, 5, -54}, {Asset::ZFIRE2, 55, -54}}, Asset::SZAK3, 80, 80, 0, 0},
    {0, {}, -1, 0, 0, 0, 0},
    {2, {{Asset::ZFIRE2, 12, -42}, {Asset::ZFIRE2, 48, -42}}, Asset::SZAK5, 80, 80, 0, 0},
    {0, {}, Asset::SZAK6, 80, 80, 0, 0},
    {0, {}, Asset::SZAK6, 80, 80, 0, 0},
    {2, {{Asset::ZFIRE2, 0, -115}, {Asset::ZFIRE2, 60, -115}}, Asset::SZAK7, 240, 300, -80, -110},
    {0, {}, -1, 0, 0, 0, 0},
    {2, {{Asset::ZFIRE2, 0, -115}, {Asset::ZFIRE2, 60, -115}}, Asset::SZAK9, 240, 300, -80, -110},
    {2, {{Asset::ZFIRE2, -10, -185}, {Asset::ZFIRE2, 70, -185}}, Asset::SZAK10, 240, 440, -80, -180},
};

void DrawLook(EnemyRecord& e, int look) {
    if (look < 0 || look >= int(std::size(Looks))) return;
    const Look& l = Looks[look];
    if (l.body < 0) return;
    const int x = int(e.x);
    const int y = int(e.y);
    if (l.flameCount > 0) {
        // All flames of a look share one frame counter, and it advances only on looks that have
        // flames.
        const int f = e.animFrame;
        for (int k = 0; k < l.flameCount; ++k) {
            const Flame& flame = l.flames[k];
            elDraw::DrawSprite(x + flame.dx, y + flame.dy, AssetSlots[flame.asset], 20 * f, 0, 20 * f + 20, 70);
        }
        e.animFrame += 1;
        if (e.animFrame >= FlameFrames) e.animFrame = 0;
    }
    elDraw::DrawSprite(x + l.dx, y + l.dy, AssetSlots[l.body], 0, 0, l.width, l.height);
}

// One piece of an explosion: drawn at the record's corner plus base + step * f
// on each axis, f being the explosion frame.
struct Piece {
    int asset;
    int size;            // 80 or 40: square frames side by side
    int baseX, stepX, baseY, stepY;
};

constexpr Piece KindLow[] = {   // explosion kinds 0 and 1
    {Asset::ZBAK3B, 80, 0, 0, 0, 0},     {Asset::ZBAK3B, 80, 20, -6, 20, -6}, {Asset::ZBAK3B, 80, 20, 6, 20, 2},
    {Asset::ZBAK3B, 80, 20, -6, 20, 6},  {Asset::ZBAK3B, 80, 20, 1, 20, -6},
};
constexpr Piece KindTwo[] = {
    {Asset::ZBAK2B, 80, 0, 0, 0, 0},     {Asset::ZBAK6B, 40, 20, -4, 20, -6}, {Asset::ZBAK6B, 40, 20, 1, 20, 7},
    {Asset::ZBAK6B, 40, 20, 7, 20, -1},  {Asset::ZBAK6B, 40, 20, -6, 20, 3},  {Asset::ZBAK6B, 40, 20, -7, 20, -6},
    {Asset::ZBAK6B, 40, 20, 5, 20, -8},
};
constexpr Piece KindThree[] = {
    {Asset::ZBAK2B, 80, 20, 6, 20, -1},  {Asset::ZBAK2B, 80, 20, 6, 20, 6},   {Asset::ZBAK2B, 80, 20, -6, 20, 4},
    {Asset::ZBAK2B, 80, 20, 2, 20, -6},  {Asset::ZBAK2B, 80, 0, 0, 0, 0},     {Asset::ZBAK2B, 80, 20, -6, 20, -6},
};

template <size_t N>
void DrawPieces(const Piece (&pieces)[N], int x, int y, int f) {
    // Frame f takes the f-th size-wide square of the strip. Example: {ZBAK3B, 80, 20, -6, 20, -6}
    // at f = 5 is drawn at (x - 10, y - 10) from source x 400 to 480.
    for (const Piece& p : pieces)
        elDraw::DrawSprite(x + p.baseX + p.stepX * f, y + p.baseY + p.stepY * f, AssetSlots[p.asset], p.size * f, 0,
                           p.size * f + p.size, p.size);
}

void Explode(int slot) {
    EnemyRecord& e = Enemies[slot];
    const int x = int(e.x);
    const int y = int(e.y);
    const int f = e.explosionFrame;
    // Kinds 0 and 1 share one set; SpawnEnemy picks the kind as rand % 4, so every kind it sets
    // has a piece set.
    switch (e.explosionKind) {
        case 0:
        case 1: DrawPieces(KindLow, x, y, f); break;
        case 2: DrawPieces(KindTwo, x, y, f); break;
        case 3: DrawPieces(KindThree, x, y, f); break;
        default: break;
    }
    SpawnEnemyCoin(slot);
    e.vx = 0.0f;
    e.vy = 0.0f;
    // explosionFrame returns to 0 at the start of each pass, so the sound plays at the start of
    // both passes.
    if (e.explosionFrame == 0) elSound::Play(AssetSlots[Asset::BOM], -1);
    e.explosionFrame += 1;
    if (e.explosionFrame >= ExplosionFrames) {
        e.explosionLoops += 1;
        e.explosionFrame = 0;
    }
    // Clearing hit sends the next DrawEnemy back to DrawLook, and the parked record has active 0,
    // so SpawnEnemy may reuse the slot.
    if (e.explosionLoops >= ExplosionPasses) {
        e.hit = 0;
        e.explosionFrame = 0;
        e.explosionLoops = 0;
        Park(e);
    }
}

}  // namespace

void SpawnEnemy(int slot, int depth) {
    EnemyRecord& e = Enemies[slot];
    if (e.active != 0) return;
    // Four draws per spawn, in a fixed order. Example ranges: x is FieldOffsetX plus 0 to 289, vy
    // 70 to 139, vx 20 to 39.
    const int r1 = std::rand();
    const int r2 = std::rand();
    const int r3 = std::rand();
    const int r4 = std::rand();
    e.x = float(FieldOffsetX + r1 % SpawnColumns);
    // Starts depth pixels above the top edge; MoveEnemy's marginY must reach depth, or the first
    // move parks the record.
    e.y = float(-depth);
    e.explosionKind = r2 % 4;
    e.vy = float(70 + r3 % 70);
    e.vx = float(20 + r4 % 20);
    e.active = 1;
    e.hit = 0;
    e.explosionFrame = 0;
    e.animFrame = 0;
    e.phase = 0.0f;
    e.angle = 0.0f;
}

void MoveEnemy(int slot, int pattern, int marginX, int marginY) {
    EnemyRecord& e = Enemies[slot];
    const float dt = FrameSeconds;
    if (e.active != 0) {
        switch (pattern) {
            case EnemyPattern::Straight: e.y += e.vy * dt; break;
            case EnemyPattern::Homing:
                e.y += e.vy * dt;
                e.x += e.vx * dt;
                // vx is set after the move, so the steer toward the player takes effect on the
                // next frame; at equal x the old vx stays.
                if (e.x > PlayerX) e.vx = -50.0f;
                if (e.x < PlayerX) e.vx = 50.0f;
                break;
            case EnemyPattern::Zigzag:
                e.phase += 10.0f * dt;
                e.y += e.vy * dt;
                // At exactly 20 both lines run and cancel; between 40 and 41 neither runs, so the
                // record only falls.
                if (e.phase >= 0.0f && e.phase <= 20.0f) e.x += e.vx * dt;
                if (e.phase >= 20.0f && e.phase <= 40.0f) e.x -= e.vx * dt;
                if (e.phase >= 41.0f) e.phase = 0.0f;
                break;
            case EnemyPattern::DriftRight: Drift(e, dt, 1.0f); break;
            case EnemyPattern::DriftLeft: Drift(e, dt, -1.0f); break;
            case EnemyPattern::DiveRight: Steer(e, dt, 1.0f, 40.0f, 201.0f, DiveRows); break;
            case EnemyPattern::DiveLeft: Steer(e, dt, -1.0f, 40.0f, 201.0f, DiveRows); break;
            case EnemyPattern::SwoopRight: Steer(e, dt, 1.0f, 80.0f, 261.0f, SwoopRows); break;
            case EnemyPattern::SwoopLeft: Steer(e, dt, -1.0f, 80.0f, 261.0f, SwoopRows); break;
            case EnemyPattern::CircleLeft: Circle(e, dt, 1.0f); break;
            case EnemyPattern::CircleRight: Circle(e, dt, -1.0f); break;
            default: break;
        }
    }
    // The margin widens the bottom edge as well as the top and left ones.
    const float mx = float(marginX);
    const float my = float(marginY);
    // Example: with marginY 60 and BuildScreenHeight 480, the record is parked once y is below -60
    // or above 540.
    if (e.x + mx < 0.0f || e.x > float(BuildScreenWidth) || e.y + my < 0.0f || e.y > my + float(BuildScreenHeight))
        Park(e);
}

void DrawEnemy(int slot, int look) {
    EnemyRecord& e = Enemies[slot];
    // A positive hit plays the explosion in place of the look.
    if (e.hit <= 0)
        DrawLook(e, look);
    else
        Explode(slot);
}
