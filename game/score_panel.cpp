// The score panel over the top of the play field: score, high score, energy.
#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/enemies.h"
#include "game/model.h"

namespace {

// A digit of the small MYMY font, 7 by 10 pixels.
void DrawSmallDigit(int x, int y, int d) {
    elDraw::DrawSprite(x, y, AssetSlots[Asset::MYMY], 8 + 7 * d, 70, 15 + 7 * d, 80);
}

}  // namespace

void DrawScorePanel() {
    char text[elSystem::ShortTextSize];

    // Nine large digits from x 200: the first lies left of the field's clip
    // edge and never shows, so the panel shows the lower eight.
    elSystem::FormatShortText(text, "%09d", Score);
    for (int i = 0; i < 9; ++i) {
        const int d = text[i] - '0';
        elDraw::DrawSprite(FieldOffsetX - 20 + 20 * i, 0, AssetSlots[Asset::SUJI09_2], 20 * d, 0, 20 * d + 20, 25);
    }

    elSystem::FormatShortText(text, "%09d", HighScore);
    for (int i = 0; i < 9; ++i) DrawSmallDigit(FieldOffsetX + 160 + 10 * i, 6, text[i] - '0');

    // A spent energy below zero shows no number at all.
    if (PlayerEnergy >= 0) {
        elSystem::FormatShortText(text, "%03d", PlayerEnergy);
        for (int i = 0; i < 3; ++i) DrawSmallDigit(FieldOffsetX + 280 + 10 * i, 6, text[i] - '0');
    }

    elDraw::DrawSprite(FieldOffsetX + 255, 6, AssetSlots[Asset::MYMY], 200, 70, 224, 80);
}
