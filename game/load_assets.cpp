// The start-up load of the asset catalogue.
#include "game/assets.h"

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/model.h"

void LoadAssets() {
    elDraw::Screen(BuildScreenWidth, BuildScreenHeight, 1);
    elDraw::SetClipRect(FieldOffsetX, 0, FieldOffsetX + 360, BuildScreenHeight);

    // A failed load has already shown its error box and returned the failure
    // slot; loading goes on so the program still reaches the title.
    for (int i = 0; i < Asset::Count; ++i) {
        const AssetEntry& entry = AssetCatalogue[i];
        AssetSlots[i] = entry.kind == AssetKind::Picture ? elDraw::LoadObject(entry.file, 2)
                                                         : elSound::LoadObject(entry.file, 1);
    }

    HighScore = 500;
    ResetGameState();

    CurrentScene = 1;
    PreviousScene = 0;
}
