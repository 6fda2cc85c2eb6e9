// The asset catalogue and its slots. Kept apart from the loader so that code
// which only reads slots does not pull in the engine's loaders.
#include "game/assets.h"

const AssetEntry AssetCatalogue[Asset::Count] = {
#define VK_ASSET_ROW(id, file, kind) {file, AssetKind::kind},
    VK_ASSET_CATALOGUE(VK_ASSET_ROW)
#undef VK_ASSET_ROW
};

int32_t AssetSlots[Asset::Count];
