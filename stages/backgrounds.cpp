// Scrolling background strips and stage one's scenery picture.
#include <iterator>

#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "stages/scenery.h"

namespace {

// A stretch of stage distance, both ends included, and the speed it adds.
struct SpeedWindow {
    float from, to;
    float speed;
};

constexpr float Beyond = 3.0e38f;   // a window open to the end of the stage

constexpr SpeedWindow Strip1Speeds[] = {{0.0f, Beyond, 130.0f}};
constexpr SpeedWindow Strip2Speeds[] = {{0.0f, Beyond, 100.0f}};
constexpr SpeedWindow Strip3Speeds[] = {
    {0.0f, 500.0f, 140.0f},    {500.0f, 530.0f, 150.0f},   {530.0f, 560.0f, 250.0f},
    {560.0f, 590.0f, 350.0f},  {590.0f, 620.0f, 450.0f},   {620.0f, 650.0f, 550.0f},
    {650.0f, 1000.0f, 650.0f}, {1000.0f, 1150.0f, 300.0f}, {1150.0f, Beyond, 150.0f},
};
constexpr SpeedWindow Strip4Speeds[] = {
    {0.0f, 400.0f, 180.0f},    {400.0f, 450.0f, 200.0f},   {450.0f, 500.0f, 250.0f},
    {500.0f, 550.0f, 320.0f},  {550.0f, 600.0f, 390.0f},   {600.0f, 650.0f, 450.0f},
    {650.0f, 1000.0f, 400.0f}, {1000.0f, 1150.0f, 360.0f}, {1150.0f, Beyond, 240.0f},
};
constexpr SpeedWindow Strip8Speeds[] = {
    {0.0f, 500.0f, 150.0f},    {500.0f, 530.0f, 200.0f},   {530.0f, 560.0f, 300.0f},
    {560.0f, 590.0f, 400.0f},  {590.0f, 620.0f, 300.0f},   {620.0f, 650.0f, 400.0f},
    {650.0f, 1000.0f, 250.0f}, {1000.0f, 1150.0f, 200.0f}, {1150.0f, Beyond, 150.0f},
};

struct BackStripSpec {
    BackStripId id;
    BackgroundTile* tiles;
    int picture;                 // Asset id
    const SpeedWindow* speeds;
    int speedCount;
    bool restartAtZero;          // the last tile's test: y >= 0 rather than y > 0
    bool restartMovesX;          // a restarted tile also goes to x 140
};

template <int N>
constexpr BackStripSpec Spec(BackStripId id, BackgroundTile* tiles, int picture, const SpeedWindow (&speeds)[N],
                             bool restartAtZero, bool restartMovesX) {
    return {id, tiles, picture, speeds, N, restartAtZero, restartMovesX};
}

// Indexed by BackStripId; the assertions below keep the two orders together.
constexpr BackStripSpec BackStrips[] = {
    Spec(BackStripId::Strip1, BackStrip1, Asset::BBACK1S, Strip1Speeds, false, true),
    Spec(BackStripId::Strip2, BackStrip2, Asset::BBACK2S, Strip2Speeds, false, true),
    Spec(BackStripId::Strip3, BackStrip3, Asset::BBACK3S, Strip3Speeds, false, false),
    Spec(BackStripId::Strip4, BackStrip4, Asset::BBACK4S, Strip4Speeds, true, false),
    Spec(BackStripId::Strip8, BackStrip8, Asset::BBACK8S, Strip8Speeds, true, false),
};

constexpr bool InIdOrder() {
    for (int i = 0; i < int(std::size(BackStrips)); ++i)
        if (int(BackStrips[i].id) != i) return false;
    return true;
}
static_assert(std::size(BackStrips) == size_t(BackStripId::Strip8) + 1, "one entry per strip");
static_assert(InIdOrder(), "BackStrips[] must list the strips in BackStripId order");

// x of a restarted tile of strips 1 and 2; the same in every display variant.
constexpr float RestartX = 140.0f;

}  // namespace

float BackStripSpeed(BackStripId strip, float distance) {
    const BackStripSpec& spec = BackStrips[int(strip)];
    float speed = 0.0f;
    for (int w = 0; w < spec.speedCount; ++w) {
        if (distance >= spec.speeds[w].from && distance <= spec.speeds[w].to) speed += spec.speeds[w].speed;
    }
    return speed;
}

void ScrollBackground(BackStripId strip) {
    const BackStripSpec& spec = BackStrips[int(strip)];
    const int picture = AssetSlots[spec.picture];
    const float step = BackStripSpeed(strip, StageDistance) * FrameSeconds;
    BackgroundTile* tiles = spec.tiles;
    const BackgroundTile& last = tiles[BackStripTiles - 1];
    for (int i = 0; i < BackStripTiles; ++i) {
        BackgroundTile& tile = tiles[i];
        // All but one or two of the 5000 tiles lie off the field; the blit's
        // own clip test, done here, spares them the call.
        const int x = int(tile.x), y = int(tile.y);
        if (!elDraw::WhollyOutsideClip(x, y, 0, 0, 360, 480)) elDraw::DrawSprite(x, y, picture, 0, 0, 360, 480);
        tile.x = float(FieldOffsetX);
        tile.y += step;
        // After 2,400,000 pixels (hours into one stage) the last tile starts
        // over at the top of the column.
        const bool passed = spec.restartAtZero ? last.y >= 0.0f : last.y > 0.0f;
        if (passed) {
            tile.y = -480.0f * float(i);
            if (spec.restartMovesX) tile.x = RestartX;
        }
    }
}

void UpdateScenerySprite() {
    elDraw::DrawSprite(int(ScenerySprite.x), int(ScenerySprite.y), AssetSlots[Asset::Kiti01], 0, 0, 360, 360);
    ScenerySprite.x = float(FieldOffsetX);
    if (StageDistance >= 140.0f && StageDistance <= 1000.0f) ScenerySprite.y += 150.0f * FrameSeconds;
    if (ScenerySprite.y > 650.0f) {
        // Parked below the screen until the next game puts it back.
        ScenerySprite.x = -100.0f;
        ScenerySprite.y = 2550.0f;
    }
}
