// How the drawers use the generated pictures: the rectangles each one takes from a
// picture, and whether it keys the picture out around its shape.
#pragma once

#include <vector>

namespace assetuses {

// Half-open: the tests read columns l to r - 1 and rows t to b - 1, so the width is r - l, and a
// rectangle reaching the picture's right edge has r equal to the picture width. For example, {0,
// 0, 360, 480} covers a 360 by 480 picture exactly.
struct Rect {
  // These are picture pixels with y counted from the top, matching the top-down rows readBmp
  // produces. l and t are taken as non-negative, since only r and b are compared with the
  // picture's size.
  int l, t, r, b;
};

// How a picture is drawn: `cells` rectangles side by side (or one rectangle), and whether
// the drawers key it out around its shape (sprites) or cover the field with it.
enum class Kind { Sprite, Opaque, Layer };
// A picture may appear in several entries or in none; each entry is checked on its own against the
// file it names.
struct Use {
  // Path below IMAGE, without the .BMP extension and with any subfolder, spelled as in the picture
  // catalogue so that readBmp finds the same file.
  const char* name;
  // Its size fixes every cell's size, and its left and top edges are where the grid starts, which
  // need not be the picture's corner: SFLHV1 starts at x 120.
  Rect first;     // the first rectangle drawn from it
  // A value of 1 means first alone; a value of 0 yields no rectangles at all.
  int cells;      // rectangles repeated to the right, each one `first` wide
  // Each further row lies one cell height below the previous one. With 8 cells and 2 rows of 60 by
  // 60, GFBAK1 needs a picture at least 480 wide and 120 high.
  int rows;       // rows of cells (the ship's death burst has two)
  // Decides whether the drawn-rectangle test also requires key-coloured corners in every cell.
  Kind kind;
};

// Being inline, this one array can be defined in every test file that includes the header. The
// entries are independent of each other, and their order only sets the order in which failures are
// reported.
inline const Use kUses[] = {
    {"COIN1", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"COINBK1", {0, 0, 80, 80}, 10, 1, Kind::Sprite},
    {"ZBAK1B", {0, 0, 60, 60}, 10, 1, Kind::Sprite},
    {"ZBAK2B", {0, 0, 80, 80}, 10, 1, Kind::Sprite},
    {"ZBAK3B", {0, 0, 80, 80}, 10, 1, Kind::Sprite},
    {"ZBAK6B", {0, 0, 40, 40}, 10, 1, Kind::Sprite},
    {"BBAK1B", {0, 0, 160, 160}, 4, 1, Kind::Sprite},
    {"ZFIRE1", {0, 0, 20, 70}, 20, 1, Kind::Sprite},
    {"ZFIRE2", {0, 0, 20, 70}, 20, 1, Kind::Sprite},
    {"ZAKU/SZAK1", {0, 0, 60, 60}, 1, 1, Kind::Sprite},
    {"ZAKU/SZAK2", {0, 0, 70, 80}, 1, 1, Kind::Sprite},
    {"ZAKU/SZAK3", {0, 0, 80, 80}, 1, 1, Kind::Sprite},
    {"ZAKU/SZAK5", {0, 0, 80, 80}, 1, 1, Kind::Sprite},
    {"ZAKU/SZAK6", {0, 0, 80, 80}, 1, 1, Kind::Sprite},
    {"ZAKU/SZAK7", {0, 0, 240, 300}, 1, 1, Kind::Sprite},
    {"ZAKU/SZAK9", {0, 0, 240, 300}, 1, 1, Kind::Sprite},
    {"ZAKU/SZAK10", {0, 0, 240, 440}, 1, 1, Kind::Sprite},
    {"VAL16241", {0, 0, 16, 16}, 24, 1, Kind::Sprite},
    {"RPANEL3R", {0, 0, 60, 50}, 1, 1, Kind::Sprite},
    {"SFLHV1", {120, 0, 180, 60}, 1, 1, Kind::Sprite},
    {"SFLHV2", {0, 0, 60, 60}, 5, 1, Kind::Sprite},
    {"SFLH6", {0, 0, 60, 60}, 1, 1, Kind::Sprite},
    {"SFLH7", {0, 0, 60, 60}, 1, 1, Kind::Sprite},
    {"SFLH8", {0, 0, 60, 60}, 1, 1, Kind::Sprite},
    {"FLW1_3", {0, 0, 120, 60}, 1, 1, Kind::Sprite},
    {"FLW2_1", {0, 0, 60, 60}, 1, 1, Kind::Sprite},
    {"FLW3_2", {0, 0, 60, 60}, 1, 1, Kind::Sprite},
    {"FLHST12", {0, 0, 70, 50}, 1, 1, Kind::Sprite},
    {"FLHST2", {0, 0, 70, 36}, 1, 1, Kind::Sprite},
    {"FLHST22", {0, 0, 124, 70}, 1, 1, Kind::Sprite},
    {"RAY1", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"RAY2", {0, 0, 20, 20}, 1, 1, Kind::Sprite},
    {"FBOM1", {0, 0, 80, 80}, 1, 1, Kind::Sprite},
    {"MYME1", {180, 0, 240, 70}, 1, 1, Kind::Sprite},
    {"MYME1F1", {0, 0, 60, 80}, 3, 1, Kind::Sprite},
    {"GFBAK1", {0, 0, 60, 60}, 8, 2, Kind::Sprite},
    {"SPOWER1", {0, 0, 60, 60}, 1, 1, Kind::Sprite},
    {"SUJI09_2", {0, 0, 20, 25}, 10, 1, Kind::Sprite},
    {"HAHEN2", {0, 0, 14, 14}, 1, 1, Kind::Sprite},
    {"MYGOODN", {0, 0, 300, 100}, 1, 1, Kind::Sprite},
    {"RANKING1", {0, 0, 400, 100}, 1, 1, Kind::Sprite},
    {"CONTINU1", {0, 0, 200, 100}, 1, 1, Kind::Sprite},
    {"TITLEC", {0, 0, 360, 480}, 1, 1, Kind::Opaque},
    {"TVXR1", {0, 0, 360, 480}, 1, 1, Kind::Opaque},
    {"TVXR2", {0, 0, 360, 480}, 1, 1, Kind::Opaque},
    {"BACK/Kiti01", {0, 0, 360, 360}, 1, 1, Kind::Sprite},
    {"BACK/BBACK1S", {0, 0, 360, 480}, 1, 1, Kind::Layer},
    {"BACK/BBACK2S", {0, 0, 360, 480}, 1, 1, Kind::Layer},
    {"BACK/BBACK3S", {0, 0, 360, 480}, 1, 1, Kind::Layer},
    {"BACK/BBACK4S", {0, 0, 360, 480}, 1, 1, Kind::Layer},
    {"BACK/BBACK8S", {0, 0, 360, 480}, 1, 1, Kind::Layer},
    {"BOSS/BOS111", {0, 0, 480, 480}, 1, 1, Kind::Sprite},
    {"BOSS/BOSS11", {0, 0, 440, 360}, 1, 1, Kind::Sprite},
    {"BOSS/BOSS71", {0, 0, 500, 400}, 1, 1, Kind::Sprite},
    {"BOSS/BOSS71_1", {0, 0, 500, 400}, 1, 1, Kind::Sprite},
    {"BOSS/BOSS71_2", {0, 0, 500, 400}, 1, 1, Kind::Sprite},
    {"BOSS/BOSS71_3", {0, 0, 500, 400}, 1, 1, Kind::Sprite},
    {"VAL3015A", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"VAL3016A", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"VAL3017A", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"VAL3018A", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"VALL301", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"VALL302", {0, 0, 30, 30}, 1, 1, Kind::Sprite},
    {"VAL40L", {0, 0, 39, 39}, 1, 1, Kind::Sprite},
    {"VAL40L2", {0, 0, 39, 39}, 1, 1, Kind::Sprite},
    {"VAL20241", {0, 0, 20, 20}, 24, 1, Kind::Sprite},
    {"VALL20", {0, 0, 20, 20}, 1, 1, Kind::Sprite},
    {"VAL1", {0, 0, 16, 16}, 16, 1, Kind::Sprite},
    {"VAL402", {0, 0, 40, 40}, 5, 1, Kind::Sprite},
    {"VAL404", {0, 0, 40, 40}, 7, 1, Kind::Sprite},
    {"VAL405", {80, 0, 120, 40}, 3, 1, Kind::Sprite},
    // The beam frames are drawn from both of their 120-wide columns.
    {"MYRCL51G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL52G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL53G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL54G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL55G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL56G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL57G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL58G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL59G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL60G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL61G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL62G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL63G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL64G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL65G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
    {"MYRCL66G", {0, 0, 120, 280}, 2, 1, Kind::Sprite},
};

// Every rectangle a use covers.
inline std::vector<Rect> rects(const Use& u) {
  // Rectangles come out row by row and left to right within a row, u.rows times u.cells in all.
  std::vector<Rect> out;
  // Every cell takes the width and height of first, so all cells of a use are the same size.
  int w = u.first.r - u.first.l, h = u.first.b - u.first.t;
  // Cell c of a row is shifted c widths right, and each row one height down. For VAL405, first
  // {80, 0, 120, 40} with 3 cells gives x spans 80 to 120, 120 to 160 and 160 to 200, so that
  // picture must be at least 200 wide and 40 high.
  for (int row = 0; row < u.rows; ++row)
    for (int c = 0; c < u.cells; ++c)
      out.push_back({u.first.l + c * w, u.first.t + row * h, u.first.l + (c + 1) * w, u.first.t + (row + 1) * h});
  // Zero cells or zero rows give an empty vector; the drawn-rectangle test then checks only that
  // the file loads.
  return out;
}

}  // namespace assetuses
