// Scene 4: after the stage-two boss the player flies on over the stars for a
// while, then the ranking, the closing lines and two pictures follow, each in
// its stretch of the distance clock, and the game returns to the title.
#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/ending.h"
#include "game/enemies.h"
#include "game/model.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/stage_pools.h"

int32_t RankingTable[RankingRows];

const char* const EndingLines[EndingLineCount] = {
    // ヴォルナケストリルの脅威は去った。
    "\x83\x94\x83\x48\x83\x8B\x83\x69\x83\x50\x83\x58\x83\x67\x83\x8A\x83\x8B\x82\xCC\x8B\xBA\x88\xD0\x82\xCD\x8B"
    "\x8E\x82\xC1\x82\xBD\x81\x42",
    // 二つの巨大な影は星の海に砕け、
    "\x93\xF1\x82\xC2\x82\xCC\x8B\x90\x91\xE5\x82\xC8\x89\x65\x82\xCD\x90\xAF\x82\xCC\x8A\x43\x82\xC9\x8D\xD3\x82"
    "\xAF\x81\x41",
    // 航路にはふたたび静けさが戻る。
    "\x8D\x71\x98\x48\x82\xC9\x82\xCD\x82\xD3\x82\xBD\x82\xBD\x82\xD1\x90\xC3\x82\xAF\x82\xB3\x82\xAA\x96\xDF\x82"
    "\xE9\x81\x42",
    // だが、この戦いの記録は消えない。
    "\x82\xBE\x82\xAA\x81\x41\x82\xB1\x82\xCC\x90\xED\x82\xA2\x82\xCC\x8B\x4C\x98\x5E\x82\xCD\x8F\xC1\x82\xA6\x82"
    "\xC8\x82\xA2\x81\x42",
    // 君の刻んだスコアこそ、その証だ。
    "\x8C\x4E\x82\xCC\x8D\x8F\x82\xF1\x82\xBE\x83\x58\x83\x52\x83\x41\x82\xB1\x82\xBB\x81\x41\x82\xBB\x82\xCC\x8F"
    "\xD8\x82\xBE\x81\x42",
    // 最後まで遊んでくれて、ありがとう。
    "\x8D\xC5\x8C\xE3\x82\xDC\x82\xC5\x97\x56\x82\xF1\x82\xC5\x82\xAD\x82\xEA\x82\xC4\x81\x41\x82\xA0\x82\xE8\x82"
    "\xAA\x82\xC6\x82\xA4\x81\x42",
    // ＶＯＲＮＡＫＥＳＴＲＩＬ　－完－
    "\x82\x75\x82\x6E\x82\x71\x82\x6D\x82\x60\x82\x6A\x82\x64\x82\x72\x82\x73\x82\x71\x82\x68\x82\x6B\x81\x40\x81"
    "\x7C\x8A\xAE\x81\x7C",
};

namespace {

constexpr int32_t RankingValues[RankingRows] = {100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000};
constexpr float DistancePerSecond = 18.0f;
constexpr int32_t StageFrameWrap = 100999999;

// Stretches of the distance clock, both ends included; between them only the
// stars show.
constexpr float LivePlayTo = 300, RankingFrom = 301, RankingTo = 500, LinesFrom = 501, LinesTo = 700,
                FirstPictureFrom = 701, FirstPictureTo = 900, SecondPictureFrom = 901, SecondPictureTo = 1100,
                TitleFrom = 1101;

void DrawDigit(int x, int y, int digit) {
    elDraw::DrawSprite(x, y, AssetSlots[Asset::SUJI09_2], 20 * digit, 0, 20 * digit + 20, 25);
}

// The next game starts clean; the high score survives the resets.
void ReturnToTitle() {
    ResetStageState();
    ResetStagePools();
    ResetGameState();
    StartScreenTransition(EndingSteps);
    CurrentScene = Scene::Title;
    PreviousScene = 0;
}

}  // namespace

void DrawTextLine(int x, int y, const char* text) {
    elDraw::BeginText(1, 12, 0, 0, 0, 0);
    elDraw::SetTextColors(Rgb(255, 255, 255), Rgb(0, 0, 128), 0);
    elDraw::PutText(x, y, text);
    elDraw::EndText();
}

void DrawRanking() {
    for (int i = 0; i < RankingRows; ++i) RankingTable[i] = RankingValues[i];
    // Only the first row reached changes; the value it held is not shown.
    for (int i = 0; i < RankingRows; ++i) {
        if (HighScore >= RankingTable[i] || Score >= RankingTable[i]) {
            RankingTable[i] = HighScore;
            break;
        }
    }
    elDraw::DrawSprite(FieldOffsetX - 20, 40 + CentreShiftY, AssetSlots[Asset::RANKING1], 0, 0, 400, 100);
    for (int i = 0; i < RankingRows; ++i) {
        const int y = 165 + CentreShiftY + 40 * i;
        DrawDigit(FieldOffsetX + 10, y, i + 1);
        char digits[elSystem::ShortTextSize];
        const int n = elSystem::FormatShortText(digits, "%09d", RankingTable[i]);
        for (int k = 0; k < n; ++k)
            if (digits[k] >= '0' && digits[k] <= '9') DrawDigit(FieldOffsetX + 90 + 20 * k, y, digits[k] - '0');
    }
}

void UpdateEndingScene() {
    if (SceneChanged) StageDistance = 0;
    // The boss's end reset the frame counter, so the music starts on the first frame.
    StageFrame += 1;
    if (StageFrame == 1) elSound::PlayMidi("MIDI/VNKTEND.MID", 1);
    if (StageFrame >= StageFrameWrap) StageFrame = 0;

    elDraw::ClearBackBuffer();
    StageDistance += DistancePerSecond * FrameSeconds;
    UpdateStarField(80, 80);

    if (StageDistance >= 0 && StageDistance <= LivePlayTo) {
        // The ship flies and fires on, with nothing left to shoot at.
        DrawBombs();
        DrawPlayerShots();
        UpdatePlayerBeam();
        UpdatePlayerShip();
        DrawScorePanel();
        elDraw::DrawSprite(FieldOffsetX + 30, 100, AssetSlots[Asset::MYGOODN], 0, 0, 300, 100);
        MovePlayer();
        CheckCollisions();
        UpdateBombs();
    }
    if (StageDistance >= RankingFrom && StageDistance <= RankingTo) DrawRanking();
    if (StageDistance >= LinesFrom && StageDistance <= LinesTo) {
        for (int i = 0; i < EndingLineCount; ++i) DrawTextLine(FieldOffsetX + 60, 180 + 20 * i, EndingLines[i]);
    }
    if (StageDistance >= FirstPictureFrom && StageDistance <= FirstPictureTo)
        elDraw::DrawSprite(FieldOffsetX, BottomShiftY, AssetSlots[Asset::TVXR1], 0, 0, 360, 480);
    if (StageDistance >= SecondPictureFrom && StageDistance <= SecondPictureTo)
        elDraw::DrawSprite(FieldOffsetX, BottomShiftY, AssetSlots[Asset::TVXR2], 0, 0, 360, 480);

    elDraw::SetVSync(1);
    elDraw::Present();
    if (FramePacing) elSystem::SleepMs(10);

    if (StageDistance >= TitleFrom) ReturnToTitle();
    // Space leaves at any moment; the ending music plays on into the title.
    if (LastKey == Key::Space) ReturnToTitle();
}
