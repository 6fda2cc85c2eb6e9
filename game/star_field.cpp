// The star field behind the play.
#include <cstdlib>

#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/scenes.h"

void UpdateStarField(int speedRange, int speedBase) {
    const int sheet = AssetSlots[Asset::MYMY];
    for (StarRecord& star : Stars) {
        // Drawn before it moves, so a star that crosses the bottom this frame
        // is still seen once at its last place.
        const int left = 139 + 3 * star.look;
        elDraw::DrawSprite(int(star.x), int(star.y), sheet, left, 70, left + 3, 80);
        star.y += star.vy * FrameSeconds;
        if (star.y > float(BuildScreenHeight)) {
            // Four draws in this order; the column range is that of the widest
            // display, so in narrower ones some stars fall unseen outside the field.
            star.look = std::rand() % 7;
            star.x = float(std::rand() % 640);
            star.y = float(-(std::rand() % 50));
            star.vy = float(speedBase + std::rand() % speedRange);
        }
    }
}
