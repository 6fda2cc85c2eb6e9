// Writes IMAGE/, SOUND/ and MIDI/ into the directory given as the first argument,
// and the contact sheet given as the second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "gen.h"

namespace gen {

// Returns the fixed list of picture names, built once on first call; main writes IMAGE/ in this
// order and the contact sheet lays out its cells in it. A name with a slash, such as
// "BOSS/BOSS11", ends up in a subdirectory of IMAGE/.
const std::vector<std::string>& catalogue() {
  static const std::vector<std::string> names = {
      "COIN1", "COIN2", "COINBK1", "ZBAK1B", "ZBAK2B", "ZBAK3B", "ZBAK4B", "ZBAK5B", "ZBAK6B",
      "BBAK1B", "HOMINGL1", "MYRCL51", "MYRCL52", "MYRCL53", "MYRCL54", "MYRCL55", "MYRCL56",
      "MYRCL57", "MYRCL58", "MYRCL59", "MYRCL60", "MYRCL61", "MYRCL62", "MYRCL63", "MYRCL64",
      "MYRCL65", "MYRCL66", "MYRCL51G", "MYRCL52G", "MYRCL53G", "MYRCL54G", "MYRCL55G",
      "MYRCL56G", "MYRCL57G", "MYRCL58G", "MYRCL59G", "MYRCL60G", "MYRCL61G", "MYRCL62G",
      "MYRCL63G", "MYRCL64G", "MYRCL65G", "MYRCL66G", "MYRCL51TH", "MYRCL52TH", "MYRCL53TH",
      "MYRCL54TH", "MYRCL55TH", "MYRCL56TH", "MYRCL57TH", "MYRCL58TH", "MYRCL59TH",
      "MYRCL60TH", "MYRCL61TH", "MYRCL62TH", "MYRCL63TH", "MYRCL64TH", "MYRCL65TH",
      "MYRCL66TH", "MYRCL67TH", "MYRCL68TH", "MYRCL69TH", "MYRCL70TH", "MYRCL71TH", "GFBAK1",
      "MYME1L1", "MYME1L2", "MYME1L3", "MYME1L4", "MYME1L5", "MYME1L6", "MYME1L7", "MYME1L8",
      "MYME1L9", "MYME1L10", "MYME1L11", "MYME1L12", "MYME1L13", "MYME1L14", "MYME1L15",
      "MYME1L16", "MYME1L17", "MYME1L18", "MYME1L19", "MYME1L20", "MYME1", "MYME1F1", "OPMY1",
      "FRAY1", "FBOM1", "MYMY", "MYEND", "MYENDF", "MYGOODN", "SUJI09", "SUJI09_2", "RANKING1",
      "HAHEN", "HAHEN2", "SFLHV1", "SFLHV2", "SFLH1", "MYME1B", "SFLH2", "SFLH3", "SFLH4",
      "SFLH5", "SFLH6", "SFLH7", "SFLH8", "SFLH11", "SFLH22", "SFLH33", "FLHST12", "FLHST11",
      "FLHST2", "FLHST22", "FLHST3", "FLHST33", "FLW1_3", "FLW2_1", "FLW3_2", "FLW11", "FLW22",
      "FLW33", "RAY1", "RAY2", "RAY11", "RAY22", "RAY3", "RAY4", "RAY5", "RAY6", "RAY7", "RAY8",
      "RAY10", "SPOWER1", "FBAK1", "ZAKU/SZAK1", "ZAKU/SZAK2", "ZAKU/SZAK3", "ZAKU/SZAK4",
      "ZAKU/SZAK5", "ZAKU/SZAK6", "ZAKU/SZAK7", "ZAKU/SZAK8", "ZAKU/SZAK9", "ZAKU/SZAK10",
      "VAL11", "VAL12", "VAL13", "VAL1", "VAL2", "VAL3", "RPANEL3R", "RPANEL2R", "BOSS/BOSS11",
      "BOSS/BOSS11_1", "BOSS/BOSS11_2", "BOSS/BOSS11_3", "BOSS/BOSS31", "BOSS/BOSS41",
      "BOSS/BOSS41_1", "BOSS/BOSS41_2", "BOSS/BOSS41_3", "BOSS/BOSS51", "BOSS/BOSS71",
      "BOSS/BOSS71_1", "BOSS/BOSS71_2", "BOSS/BOSS71_3", "BOSS/BOS111", "BOSS/BOS511",
      "VAL16241", "VAL20241", "VALL20", "VAL201", "VAL401", "VAL402", "VAL404", "VAL405",
      "VAL40L", "VAL40L1", "VAL40L2", "ZAL20", "VAL15L", "VAL151L", "VAL30L", "VAL20",
      "VALARM11", "VALARM12", "VALARM31", "VALARM32", "VALARM33", "VALARM34", "VALARM51",
      "VALARM70", "VALARM7", "VALARM71", "VALARM72", "VALARM73", "VALARM74", "VALARM75",
      "VAL20w", "VAL21w", "VAL30w", "VALL301", "VALL3011", "VALL3013", "VALL3014", "VALL3015",
      "VALL3016", "VAL3015A", "VAL3016A", "VALL3017", "VALL3018", "VAL3017A", "VAL3018A",
      "VALL302", "VALL3019", "VALL3020", "MESO1", "ZFIRE1", "ZFIRE2", "BACK/Kiti01",
      "BACK/BBACK1S", "BACK/BBACK2S", "BACK/BBACK3S", "BACK/BBACK4S", "BACK/BBACK5S",
      "BACK/BBACK6S", "BACK/BBACK8S", "TITLEC", "TVXR1", "TVXR2", "LEVEL0", "LEVEL1",
      "CONTINU1"};
  return names;
}

}  // namespace gen

// Exits with 2 on a usage error and with 1 if the fonts are missing or any later step fails.
int main(int argc, char** argv) {
  using namespace gen;
  namespace fs = std::filesystem;
  if (argc < 2) {
    std::fprintf(stderr, "usage: vk_assets_gen OUTPUT_DIR [CONTACT_SHEET.png]\n");
    return 2;
  }
  // Start of the total run time reported at the end.
  auto t0 = std::chrono::steady_clock::now();
  fs::path out = argv[1];
  // Checked before any worker starts, because the picture families and the contact sheet draw
  // text.
  if (!fontsReady()) {
    std::fprintf(stderr, "vk_assets: fonts missing (install fonts-dejavu-core)\n");
    return 1;
  }
  // The independent families are drawn side by side; each fills its own table, so the
  // result does not depend on the order in which they finish.
  void (*const families[])(Pictures&) = {makeShipPictures, makeEnemyPictures, makeEffectPictures,
                                          makeBossPictures, makeBackgroundPictures};
  // One table per family, at the same index as in families, and sized before any thread starts so
  // it never reallocates; each thread writes only parts[i] and took[i], so no locking is needed.
  std::vector<Pictures> parts(std::size(families));
  std::vector<std::thread> workers;
  std::vector<double> took(std::size(families));
  for (size_t i = 0; i < std::size(families); ++i)
    workers.emplace_back([&, i] {
      auto s = std::chrono::steady_clock::now();
      families[i](parts[i]);
      took[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - s).count();
    });
  for (auto& w : workers) w.join();
  // Any value of VK_ASSETS_TIMING turns on the per-family times; family 0 is the ship family, 4
  // the background family, following the order of families.
  if (std::getenv("VK_ASSETS_TIMING"))
    for (size_t i = 0; i < took.size(); ++i) std::printf("family %zu: %.2f s\n", i, took[i]);
  Pictures pics;
  // The tables are merged into one in the order of families.
  for (auto& part : parts) pics.merge(part);
  // These two build on pictures of the families above.
  makeInterfacePictures(pics);
  makeSparePictures(pics);

  std::set<std::string> known(catalogue().begin(), catalogue().end());
  int failures = 0;
  // First pass: every picture made under a name outside the catalogue counts as a failure; it is
  // never written to IMAGE/ and never shown on the sheet, which walks only the catalogue.
  for (const auto& [name, im] : pics)
    if (!known.count(name)) {
      std::fprintf(stderr, "vk_assets: '%s' is not in the catalogue\n", name.c_str());
      ++failures;
    }
  // Second pass, in catalogue order: a missing picture counts as a failure and the loop goes on,
  // so a single run reports every problem.
  for (const auto& name : catalogue()) {
    auto it = pics.find(name);
    if (it == pics.end()) {
      std::fprintf(stderr, "vk_assets: no picture made for '%s'\n", name.c_str());
      ++failures;
      continue;
    }
    // For example "ZAKU/SZAK1" becomes OUTPUT_DIR/IMAGE/ZAKU/SZAK1.BMP; create_directories then
    // makes IMAGE/ZAKU/, and without an error_code argument it throws if that fails.
    fs::path file = out / "IMAGE" / (name + ".BMP");
    fs::create_directories(file.parent_path());
    if (!it->second.saveBMP(file.string())) {
      std::fprintf(stderr, "vk_assets: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  }
  // Each of these adds at most one failure, however many of its files fail.
  if (!writeSounds((out / "SOUND").string())) ++failures;
  if (!writeMusic((out / "MIDI").string())) ++failures;
  // The sheet is made only when a second argument is given.
  if (argc > 2 && !writeContactSheet(pics, argv[2])) {
    std::fprintf(stderr, "vk_assets: cannot write the contact sheet %s\n", argv[2]);
    ++failures;
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The sound and music counts are fixed text; the picture count is the size of the merged table,
  // including any names outside the catalogue.
  std::printf("vk_assets: %zu pictures, 2 sounds, 2 music pieces in %.2f s\n", pics.size(), secs);
  // All outputs are attempted before the exit status is chosen.
  return failures ? 1 : 0;
}
