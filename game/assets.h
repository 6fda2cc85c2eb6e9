// The asset catalogue: every picture and sound the program loads, in load
// order, and the slot each load returned.
//
// A drawer takes its picture's slot as AssetSlots[Asset::TITLEC]. Identifiers
// are the file's bare name (no folder, no extension); the second load of
// VAL402 is VAL402Again; the two sounds are SHOT and BOM.
#pragma once

#include <cstdint>

// Stored as int32_t. The third column of each catalogue row names one of these enumerators
// directly, so a row with any other word in that column fails to compile where the catalogue is
// expanded.
enum class AssetKind : int32_t { Picture, Sound };

// X(identifier, file name relative to the program folder, kind), in load order.
#define VK_ASSET_CATALOGUE(X) \
    X(COIN1, "IMAGE/COIN1.BMP", Picture) \
    X(COIN2, "IMAGE/COIN2.BMP", Picture) \
    X(COINBK1, "IMAGE/COINBK1.BMP", Picture) \
    X(ZBAK1B, "IMAGE/ZBAK1B.BMP", Picture) \
    X(ZBAK2B, "IMAGE/ZBAK2B.BMP", Picture) \
    X(ZBAK3B, "IMAGE/ZBAK3B.BMP", Picture) \
    X(ZBAK4B, "IMAGE/ZBAK4B.BMP", Picture) \
    X(ZBAK5B, "IMAGE/ZBAK5B.BMP", Picture) \
    X(ZBAK6B, "IMAGE/ZBAK6B.BMP", Picture) \
    X(BBAK1B, "IMAGE/BBAK1B.BMP", Picture) \
    X(HOMINGL1, "IMAGE/HOMINGL1.BMP", Picture) \
    X(MYRCL51, "IMAGE/MYRCL51.BMP", Picture) \
    X(MYRCL52, "IMAGE/MYRCL52.BMP", Picture) \
    X(MYRCL53, "IMAGE/MYRCL53.BMP", Picture) \
    X(MYRCL54, "IMAGE/MYRCL54.BMP", Picture) \
    X(MYRCL55, "IMAGE/MYRCL55.BMP", Picture) \
    X(MYRCL56, "IMAGE/MYRCL56.BMP", Picture) \
    X(MYRCL57, "IMAGE/MYRCL57.BMP", Picture) \
    X(MYRCL58, "IMAGE/MYRCL58.BMP", Picture) \
    X(MYRCL59, "IMAGE/MYRCL59.BMP", Picture) \
    X(MYRCL60, "IMAGE/MYRCL60.BMP", Picture) \
    X(MYRCL61, "IMAGE/MYRCL61.BMP", Picture) \
    X(MYRCL62, "IMAGE/MYRCL62.BMP", Picture) \
    X(MYRCL63, "IMAGE/MYRCL63.BMP", Picture) \
    X(MYRCL64, "IMAGE/MYRCL64.BMP", Picture) \
    X(MYRCL65, "IMAGE/MYRCL65.BMP", Picture) \
    X(MYRCL66, "IMAGE/MYRCL66.BMP", Picture) \
    X(MYRCL51G, "IMAGE/MYRCL51G.BMP", Picture) \
    X(MYRCL52G, "IMAGE/MYRCL52G.BMP", Picture) \
    X(MYRCL53G, "IMAGE/MYRCL53G.BMP", Picture) \
    X(MYRCL54G, "IMAGE/MYRCL54G.BMP", Picture) \
    X(MYRCL55G, "IMAGE/MYRCL55G.BMP", Picture) \
    X(MYRCL56G, "IMAGE/MYRCL56G.BMP", Picture) \
    X(MYRCL57G, "IMAGE/MYRCL57G.BMP", Picture) \
    X(MYRCL58G, "IMAGE/MYRCL58G.BMP", Picture) \
    X(MYRCL59G, "IMAGE/MYRCL59G.BMP", Picture) \
    X(MYRCL60G, "IMAGE/MYRCL60G.BMP", Picture) \
    X(MYRCL61G, "IMAGE/MYRCL61G.BMP", Picture) \
    X(MYRCL62G, "IMAGE/MYRCL62G.BMP", Picture) \
    X(MYRCL63G, "IMAGE/MYRCL63G.BMP", Picture) \
    X(MYRCL64G, "IMAGE/MYRCL64G.BMP", Picture) \
    X(MYRCL65G, "IMAGE/MYRCL65G.BMP", Picture) \
    X(MYRCL66G, "IMAGE/MYRCL66G.BMP", Picture) \
    X(MYRCL51TH, "IMAGE/MYRCL51TH.BMP", Picture) \
    X(MYRCL52TH, "IMAGE/MYRCL52TH.BMP", Picture) \
    X(MYRCL53TH, "IMAGE/MYRCL53TH.BMP", Picture) \
    X(MYRCL54TH, "IMAGE/MYRCL54TH.BMP", Picture) \
    X(MYRCL55TH, "IMAGE/MYRCL55TH.BMP", Picture) \
    X(MYRCL56TH, "IMAGE/MYRCL56TH.BMP", Picture) \
    X(MYRCL57TH, "IMAGE/MYRCL57TH.BMP", Picture) \
    X(MYRCL58TH, "IMAGE/MYRCL58TH.BMP", Picture) \
    X(MYRCL59TH, "IMAGE/MYRCL59TH.BMP", Picture) \
    X(MYRCL60TH, "IMAGE/MYRCL60TH.BMP", Picture) \
    X(MYRCL61TH, "IMAGE/MYRCL61TH.BMP", Picture) \
    X(MYRCL62TH, "IMAGE/MYRCL62TH.BMP", Picture) \
    X(MYRCL63TH, "IMAGE/MYRCL63TH.BMP", Picture) \
    X(MYRCL64TH, "IMAGE/MYRCL64TH.BMP", Picture) \
    X(MYRCL65TH, "IMAGE/MYRCL65TH.BMP", Picture) \
    X(MYRCL66TH, "IMAGE/MYRCL66TH.BMP", Picture) \
    X(MYRCL67TH, "IMAGE/MYRCL67TH.BMP", Picture) \
    X(MYRCL68TH, "IMAGE/MYRCL68TH.BMP", Picture) \
    X(MYRCL69TH, "IMAGE/MYRCL69TH.BMP", Picture) \
    X(MYRCL70TH, "IMAGE/MYRCL70TH.BMP", Picture) \
    X(MYRCL71TH, "IMAGE/MYRCL71TH.BMP", Picture) \
    X(GFBAK1, "IMAGE/GFBAK1.BMP", Picture) \
    X(MYME1L1, "IMAGE/MYME1L1.BMP", Picture) \
    X(MYME1L2, "IMAGE/MYME1L2.BMP", Picture) \
    X(MYME1L3, "IMAGE/MYME1L3.BMP", Picture) \
    X(MYME1L4, "IMAGE/MYME1L4.BMP", Picture) \
    X(MYME1L5, "IMAGE/MYME1L5.BMP", Picture) \
    X(MYME1L6, "IMAGE/MYME1L6.BMP", Picture) \
    X(MYME1L7, "IMAGE/MYME1L7.BMP", Picture) \
    X(MYME1L8, "IMAGE/MYME1L8.BMP", Picture) \
    X(MYME1L9, "IMAGE/MYME1L9.BMP", Picture) \
    X(MYME1L10, "IMAGE/MYME1L10.BMP", Picture) \
    X(MYME1L11, "IMAGE/MYME1L11.BMP", Picture) \
    X(MYME1L12, "IMAGE/MYME1L12.BMP", Picture) \
    X(MYME1L13, "IMAGE/MYME1L13.BMP", Picture) \
    X(MYME1L14, "IMAGE/MYME1L14.BMP", Picture) \
    X(MYME1L15, "IMAGE/MYME1L15.BMP", Picture) \
    X(MYME1L16, "IMAGE/MYME1L16.BMP", Picture) \
    X(MYME1L17, "IMAGE/MYME1L17.BMP", Picture) \
    X(MYME1L18, "IMAGE/MYME1L18.BMP", Picture) \
    X(MYME1L19, "IMAGE/MYME1L19.BMP", Picture) \
    X(MYME1L20, "IMAGE/MYME1L20.BMP", Picture) \
    X(MYME1, "IMAGE/MYME1.BMP", Picture) \
    X(MYME1F1, "IMAGE/MYME1F1.BMP", Picture) \
    X(OPMY1, "IMAGE/OPMY1.BMP", Picture) \
    X(FRAY1, "IMAGE/FRAY1.BMP", Picture) \
    X(FBOM1, "IMAGE/FBOM1.BMP", Picture) \
    X(MYMY, "IMAGE/MYMY.BMP", Picture) \
    X(MYEND, "IMAGE/MYEND.BMP", Picture) \
    X(MYENDF, "IMAGE/MYENDF.BMP", Picture) \
    X(MYGOODN, "IMAGE/MYGOODN.BMP", Picture) \
    X(SUJI09, "IMAGE/SUJI09.BMP", Picture) \
    X(SUJI09_2, "IMAGE/SUJI09_2.BMP", Picture) \
    X(RANKING1, "IMAGE/RANKING1.BMP", Picture) \
    X(HAHEN, "IMAGE/HAHEN.BMP", Picture) \
    X(HAHEN2, "IMAGE/HAHEN2.BMP", Picture) \
    X(SFLHV1, "IMAGE/SFLHV1.BMP", Picture) \
    X(SFLHV2, "IMAGE/SFLHV2.BMP", Picture) \
    X(SFLH1, "IMAGE/SFLH1.BMP", Picture) \
    X(MYME1B, "IMAGE/MYME1B.BMP", Picture) \
    X(SFLH2, "IMAGE/SFLH2.BMP", Picture) \
    X(SFLH3, "IMAGE/SFLH3.BMP", Picture) \
    X(SFLH4, "IMAGE/SFLH4.BMP", Picture) \
    X(SFLH5, "IMAGE/SFLH5.BMP", Picture) \
    X(SFLH6, "IMAGE/SFLH6.BMP", Picture) \
    X(SFLH7, "IMAGE/SFLH7.BMP", Picture) \
    X(SFLH8, "IMAGE/SFLH8.BMP", Picture) \
    X(SFLH11, "IMAGE/SFLH11.BMP", Picture) \
    X(SFLH22, "IMAGE/SFLH22.BMP", Picture) \
    X(SFLH33, "IMAGE/SFLH33.BMP", Picture) \
    X(FLHST12, "IMAGE/FLHST12.BMP", Picture) \
    X(FLHST11, "IMAGE/FLHST11.BMP", Picture) \
    X(FLHST2, "IMAGE/FLHST2.BMP", Picture) \
    X(FLHST22, "IMAGE/FLHST22.BMP", Picture) \
    X(FLHST3, "IMAGE/FLHST3.BMP", Picture) \
    X(FLHST33, "IMAGE/FLHST33.BMP", Picture) \
    X(FLW1_3, "IMAGE/FLW1_3.BMP", Picture) \
    X(FLW2_1, "IMAGE/FLW2_1.BMP", Picture) \
    X(FLW3_2, "IMAGE/FLW3_2.BMP", Picture) \
    X(FLW11, "IMAGE/FLW11.BMP", Picture) \
    X(FLW22, "IMAGE/FLW22.BMP", Picture) \
    X(FLW33, "IMAGE/FLW33.BMP", Picture) \
    X(RAY1, "IMAGE/RAY1.BMP", Picture) \
    X(RAY2, "IMAGE/RAY2.BMP", Picture) \
    X(RAY11, "IMAGE/RAY11.BMP", Picture) \
    X(RAY22, "IMAGE/RAY22.BMP", Picture) \
    X(RAY3, "IMAGE/RAY3.BMP", Picture) \
    X(RAY4, "IMAGE/RAY4.BMP", Picture) \
    X(RAY5, "IMAGE/RAY5.BMP", Picture) \
    X(RAY6, "IMAGE/RAY6.BMP", Picture) \
    X(RAY7, "IMAGE/RAY7.BMP", Picture) \
    X(RAY8, "IMAGE/RAY8.BMP", Picture) \
    X(RAY10, "IMAGE/RAY10.BMP", Picture) \
    X(SPOWER1, "IMAGE/SPOWER1.BMP", Picture) \
    X(FBAK1, "IMAGE/FBAK1.BMP", Picture) \
    X(SZAK1, "IMAGE/ZAKU/SZAK1.BMP", Picture) \
    X(SZAK2, "IMAGE/ZAKU/SZAK2.BMP", Picture) \
    X(SZAK3, "IMAGE/ZAKU/SZAK3.BMP", Picture) \
    X(SZAK4, "IMAGE/ZAKU/SZAK4.BMP", Picture) \
    X(SZAK5, "IMAGE/ZAKU/SZAK5.BMP", Picture) \
    X(SZAK6, "IMAGE/ZAKU/SZAK6.BMP", Picture) \
    X(SZAK7, "IMAGE/ZAKU/SZAK7.BMP", Picture) \
    X(SZAK8, "IMAGE/ZAKU/SZAK8.BMP", Picture) \
    X(SZAK9, "IMAGE/ZAKU/SZAK9.BMP", Picture) \
    X(SZAK10, "IMAGE/ZAKU/SZAK10.BMP", Picture) \
    X(VAL11, "IMAGE/VAL11.BMP", Picture) \
    X(VAL12, "IMAGE/VAL12.BMP", Picture) \
    X(VAL13, "IMAGE/VAL13.BMP", Picture) \
    X(VAL1, "IMAGE/VAL1.BMP", Picture) \
    X(VAL2, "IMAGE/VAL2.BMP", Picture) \
    X(VAL3, "IMAGE/VAL3.BMP", Picture) \
    X(RPANEL3R, "IMAGE/RPANEL3R.BMP", Picture) \
    X(RPANEL2R, "IMAGE/RPANEL2R.BMP", Picture) \
    X(BOSS11, "IMAGE/BOSS/BOSS11.BMP", Picture) \
    X(BOSS11_1, "IMAGE/BOSS/BOSS11_1.BMP", Picture) \
    X(BOSS11_2, "IMAGE/BOSS/BOSS11_2.BMP", Picture) \
    X(BOSS11_3, "IMAGE/BOSS/BOSS11_3.BMP", Picture) \
    X(BOSS31, "IMAGE/BOSS/BOSS31.BMP", Picture) \
    X(BOSS41, "IMAGE/BOSS/BOSS41.BMP", Picture) \
    X(BOSS41_1, "IMAGE/BOSS/BOSS41_1.BMP", Picture) \
    X(BOSS41_2, "IMAGE/BOSS/BOSS41_2.BMP", Picture) \
    X(BOSS41_3, "IMAGE/BOSS/BOSS41_3.BMP", Picture) \
    X(BOSS51, "IMAGE/BOSS/BOSS51.BMP", Picture) \
    X(BOSS71, "IMAGE/BOSS/BOSS71.BMP", Picture) \
    X(BOSS71_1, "IMAGE/BOSS/BOSS71_1.BMP", Picture) \
    X(BOSS71_2, "IMAGE/BOSS/BOSS71_2.BMP", Picture) \
    X(BOSS71_3, "IMAGE/BOSS/BOSS71_3.BMP", Picture) \
    X(BOS111, "IMAGE/BOSS/BOS111.BMP", Picture) \
    X(BOS511, "IMAGE/BOSS/BOS511.BMP", Picture) \
    X(VAL16241, "IMAGE/VAL16241.BMP", Picture) \
    X(VAL20241, "IMAGE/VAL20241.BMP", Picture) \
    X(VALL20, "IMAGE/VALL20.BMP", Picture) \
    X(VAL201, "IMAGE/VAL201.BMP", Picture) \
    X(VAL401, "IMAGE/VAL401.BMP", Picture) \
    X(VAL402, "IMAGE/VAL402.BMP", Picture) \
    X(VAL402Again, "IMAGE/VAL402.BMP", Picture) \
    X(VAL404, "IMAGE/VAL404.BMP", Picture) \
    X(VAL405, "IMAGE/VAL405.BMP", Picture) \
    X(VAL40L, "IMAGE/VAL40L.BMP", Picture) \
    X(VAL40L1, "IMAGE/VAL40L1.BMP", Picture) \
    X(VAL40L2, "IMAGE/VAL40L2.BMP", Picture) \
    X(ZAL20, "IMAGE/ZAL20.BMP", Picture) \
    X(VAL15L, "IMAGE/VAL15L.BMP", Picture) \
    X(VAL151L, "IMAGE/VAL151L.BMP", Picture) \
    X(VAL30L, "IMAGE/VAL30L.BMP", Picture) \
    X(VAL20, "IMAGE/VAL20.BMP", Picture) \
    X(VALARM11, "IMAGE/VALARM11.BMP", Picture) \
    X(VALARM12, "IMAGE/VALARM12.BMP", Picture) \
    X(VALARM31, "IMAGE/VALARM31.BMP", Picture) \
    X(VALARM32, "IMAGE/VALARM32.BMP", Picture) \
    X(VALARM33, "IMAGE/VALARM33.BMP", Picture) \
    X(VALARM34, "IMAGE/VALARM34.BMP", Picture) \
    X(VALARM51, "IMAGE/VALARM51.BMP", Picture) \
    X(VALARM70, "IMAGE/VALARM70.BMP", Picture) \
    X(VALARM7, "IMAGE/VALARM7.BMP", Picture) \
    X(VALARM71, "IMAGE/VALARM71.BMP", Picture) \
    X(VALARM72, "IMAGE/VALARM72.BMP", Picture) \
    X(VALARM73, "IMAGE/VALARM73.BMP", Picture) \
    X(VALARM74, "IMAGE/VALARM74.BMP", Picture) \
    X(VALARM75, "IMAGE/VALARM75.BMP", Picture) \
    X(VAL20w, "IMAGE/VAL20w.BMP", Picture) \
    X(VAL21w, "IMAGE/VAL21w.BMP", Picture) \
    X(VAL30w, "IMAGE/VAL30w.BMP", Picture) \
    X(VALL301, "IMAGE/VALL301.BMP", Picture) \
    X(VALL3011, "IMAGE/VALL3011.BMP", Picture) \
    X(VALL3013, "IMAGE/VALL3013.BMP", Picture) \
    X(VALL3014, "IMAGE/VALL3014.BMP", Picture) \
    X(VALL3015, "IMAGE/VALL3015.BMP", Picture) \
    X(VALL3016, "IMAGE/VALL3016.BMP", Picture) \
    X(VAL3015A, "IMAGE/VAL3015A.BMP", Picture) \
    X(VAL3016A, "IMAGE/VAL3016A.BMP", Picture) \
    X(VALL3017, "IMAGE/VALL3017.BMP", Picture) \
    X(VALL3018, "IMAGE/VALL3018.BMP", Picture) \
    X(VAL3017A, "IMAGE/VAL3017A.BMP", Picture) \
    X(VAL3018A, "IMAGE/VAL3018A.BMP", Picture) \
    X(VALL302, "IMAGE/VALL302.BMP", Picture) \
    X(VALL3019, "IMAGE/VALL3019.BMP", Picture) \
    X(VALL3020, "IMAGE/VALL3020.BMP", Picture) \
    X(MESO1, "IMAGE/MESO1.BMP", Picture) \
    X(ZFIRE1, "IMAGE/ZFIRE1.BMP", Picture) \
    X(ZFIRE2, "IMAGE/ZFIRE2.BMP", Picture) \
    X(SHOT, "SOUND/SHOT.WAV", Sound) \
    X(BOM, "SOUND/BOM.WAV", Sound) \
    X(Kiti01, "IMAGE/BACK/Kiti01.BMP", Picture) \
    X(BBACK1S, "IMAGE/BACK/BBACK1S.BMP", Picture) \
    X(BBACK2S, "IMAGE/BACK/BBACK2S.BMP", Picture) \
    X(BBACK3S, "IMAGE/BACK/BBACK3S.BMP", Picture) \
    X(BBACK4S, "IMAGE/BACK/BBACK4S.BMP", Picture) \
    X(BBACK5S, "IMAGE/BACK/BBACK5S.BMP", Picture) \
    X(BBACK6S, "IMAGE/BACK/BBACK6S.BMP", Picture) \
    X(BBACK8S, "IMAGE/BACK/BBACK8S.BMP", Picture) \
    X(TITLEC, "IMAGE/TITLEC.BMP", Picture) \
    X(TVXR1, "IMAGE/TVXR1.BMP", Picture) \
    X(TVXR2, "IMAGE/TVXR2.BMP", Picture) \
    X(LEVEL0, "IMAGE/LEVEL0.BMP", Picture) \
    X(LEVEL1, "IMAGE/LEVEL1.BMP", Picture) \
    X(CONTINU1, "IMAGE/CONTINU1.BMP", Picture)

namespace Asset {
// Unscoped but inside its own namespace, so Asset::TITLEC reads like a scoped name yet converts to
// int without a cast, both as an array index and in the int asset fields that drawers store. Each
// row becomes an enumerator in load order: COIN1 is 0, COIN2 is 1, COINBK1 is 2, and Count follows
// the last row, so it equals the number of rows. Because this enum, AssetCatalogue and AssetSlots
// all come from the one list, inserting a row renumbers every later asset but keeps the three in
// step.
enum : int {
// Only the identifier column is kept; file and kind are dropped. Identifiers must be distinct C++
// names even where two rows load the same file, and the macro is undefined right after so its name
// stays free for other expansions.
#define VK_ASSET_ID(id, file, kind) id,
    // Each identifier is followed by a comma, so Count can follow with no special case for the
    // last row.
    VK_ASSET_CATALOGUE(VK_ASSET_ID)
#undef VK_ASSET_ID
    Count
};
}  // namespace Asset

// Only Count is checked, so adding or removing a row stops the build until this number is changed;
// the split into pictures and sounds named in the message is not checked by the compiler.
static_assert(Asset::Count == 240, "238 pictures and 2 sounds");

// One catalogue row as data: the path to open and the kind of table its load goes into. An entry
// owns no memory: file points at a string literal taken from the row, which lives for the whole
// run.
struct AssetEntry {
    // Two rows may share a path, VAL402 being one; each row is a separate load with its own slot,
    // so the same picture can sit in two slots.
    const char* file;
    // Of the 240 rows only SHOT and BOM are Sound, and they sit in the middle of the load order,
    // between ZFIRE2 and Kiti01, so code walking the catalogue must test each row's kind rather
    // than treat the sounds as a tail.
    AssetKind kind;
};

// Expanded from the same list, so the index that names a row here names its slot in AssetSlots:
// AssetCatalogue[Asset::BOM] is the row for SOUND/BOM.WAV. Being const, the table cannot change at
// run time, and being sized by Count, an initializer with more rows than Count would not compile.
extern const AssetEntry AssetCatalogue[Asset::Count];

// Surface-table slot of each picture (0 when its load failed) and sound-table
// slot of each sound (-1 when its load failed). Written once by LoadAssets.
extern int32_t AssetSlots[Asset::Count];

// Opens the display, sets the play-field clip, loads the catalogue, sets the
// high score and puts the game on the title.
void LoadAssets();
