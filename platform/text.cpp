/*
 * Creates fonts from a face name, height, weight and style, and draws Shift-JIS text with them
 * into 16- or 32-bit pixel buffers. A face name is resolved through fontconfig to a font file,
 * with the two Japanese default names sent to the IPA families; each file is opened once with
 * FreeType and its face is shared by every font made from it. Each font keeps its em and metrics
 * in pixels. TextOut decodes the text to code points, sets size and transform on the shared face,
 * measures the run, fills the background, blends each glyph and draws the underline. All tables
 * are fixed-size arrays.
 */
#include "platform/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pf {

class Font {
public:
    // Marks a slot of the fixed fonts table as taken; DeleteFont resets the whole slot.
    bool used = false;
    FT_Face face = nullptr;   // shared, owned by the face cache
    // Points into the name cache entry; the font owns no copy of the path.
    const char* file = nullptr;
    int em = 0;               // pixels per em
    // Pixels above and below the baseline; their sum is the cell height used for the background.
    int ascent = 0, descent = 0;
    int underlinePos = 0, underlineThickness = 1;   // pixels below the baseline
    bool bold = false, italic = false, underline = false;
    double angle = 0;         // radians, counter-clockwise
};

namespace {

// At most 16 live fonts, 8 open font files and 16 remembered face names; text past 512 code points
// is cut.
constexpr int kMaxFonts = 16;
constexpr int kMaxFaces = 8;
constexpr int kMaxNames = 16;
constexpr int kMaxChars = 512;
constexpr int kDefaultEm = 12;   // a font of height 0 gets this size

Font fonts[kMaxFonts];

FT_Library library = nullptr;

// Keyed by file and by face index within a collection; faces stay open for the program's life.
struct CachedFace {
    char file[512];
    int index;
    FT_Face face;
};
CachedFace faces[kMaxFaces];
int faceCount = 0;

// face holds up to 31 bytes zero-padded to 32, so a memcmp over all 32 bytes compares names
// exactly.
struct CachedName {
    char face[32];
    uint8_t charset;
    char file[512];
    int index;
};
CachedName names[kMaxNames];
int nameCount = 0;

// The face names as Shift-JIS bytes ("標準明朝", "標準ゴシック").
constexpr char kMincho[] = "\x95\x57\x8f\x80\x96\xbe\x92\xa9";
constexpr char kGothic[] = "\x95\x57\x8f\x80\x83\x53\x83\x56\x83\x62\x83\x4e";

// Converts as much as fits: any iconv error other than a full output skips one input byte and goes
// on. Returns bytes written, 0 if the converter did not open.
size_t Convert(iconv_t cd, const char* in, size_t inLen, char* out, size_t outSize) {
    if (cd == iconv_t(-1) || outSize == 0) return 0;
    // Resets the shift state left by an earlier call, since each converter is opened once and
    // reused.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out;
    size_t dstLeft = outSize;
    while (inLen > 0) {
        if (iconv(cd, &src, &inLen, &dst, &dstLeft) != size_t(-1)) break;
        if (errno == E2BIG) break;
        ++src;   // an undecodable byte is skipped
        --inLen;
    }
    return outSize - dstLeft;
}

// Shift-JIS to UTF-32 code points; returns their number.
int DecodeSjis(const char* text, int length, uint32_t* out, int max) {
    static iconv_t cd = iconv_open("UTF-32LE", "CP932");
    char bytes[kMaxChars * 4];
    // Output is capped at max code points times 4 bytes and at the 2048-byte local buffer.
    size_t n = Convert(cd, text, size_t(length), bytes, sizeof bytes < size_t(max) * 4 ? sizeof bytes : size_t(max) * 4);
    int count = int(n / 4);
    for (int i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes + 4 * i);
        // Assembled from little-endian bytes by hand, so the host's byte order does not matter.
        out[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    return count;
}

void FaceNameUtf8(const char* sjis, char* out, size_t size) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    size_t len = strnlen(sjis, 32);
    // size - 1 leaves room for the terminator written below; names are read up to 32 bytes.
    size_t n = Convert(cd, sjis, len, out, size - 1);
    out[n] = 0;
}

// fontconfig's answer for a face name, remembered: matching is slow and a
// font is made for every line of text.
const CachedName* Resolve(const char* faceName, uint8_t charset) {
    // Copied into a zeroed 32-byte key so cut and short names compare with memcmp against the
    // cache.
    char face[32] = {};
    std::memcpy(face, faceName, strnlen(faceName, 31));
    for (int i = 0; i < nameCount; ++i)
        if (names[i].charset == charset && std::memcmp(names[i].face, face, 32) == 0) return &names[i];

    // fontconfig is started on the first name not in the cache; if that fails, every later
    // uncached lookup returns null as well.
    static bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(&FcFini);   // fontconfig's caches go with the process, not as leaks
        return true;
    }();
    if (!ready) return nullptr;
    const char* family;
    char utf8[128];
    // Other names go to fontconfig in UTF-8; one that converts to nothing becomes sans-serif.
    if (std::strcmp(face, kMincho) == 0) {
        family = "IPAMincho";
    } else if (std::strcmp(face, kGothic) == 0) {
        family = "IPAGothic";
    } else {
        FaceNameUtf8(face, utf8, sizeof utf8);
        family = utf8[0] ? utf8 : "sans-serif";
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // A Japanese charset adds lang "ja", so fontconfig prefers fonts that cover Japanese.
    if (charset == SHIFTJIS_CHARSET) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    const CachedName* found = nullptr;
    // A path too long for the cache counts as no match instead of being stored cut.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        std::strlen(reinterpret_cast<char*>(file)) < sizeof names[0].file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // With all 16 slots taken, the new name replaces the last slot.
        CachedName& slot = names[nameCount < kMaxNames ? nameCount++ : kMaxNames - 1];
        std::memcpy(slot.face, face, 32);
        slot.charset = charset;
        std::snprintf(slot.file, sizeof slot.file, "%s", reinterpret_cast<char*>(file));
        slot.index = index;
        found = &slot;
    }
    FcPatternDestroy(match);
    return found;
}

// Returns the shared face for a file and index, loading it on first use; once 8 files are open any
// new file yields null.
CachedFace* OpenFace(const char* file, int index) {
    for (int i = 0; i < faceCount; ++i)
        if (faces[i].index == index && std::strcmp(faces[i].file, file) == 0) return &faces[i];
    if (!library && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return nullptr;
    }
    if (faceCount == kMaxFaces) return nullptr;
    CachedFace& slot = faces[faceCount];
    // faceCount grows only after a successful load, so a failed load leaves the slot free.
    if (FT_New_Face(library, file, index, &slot.face) != 0) return nullptr;
    std::snprintf(slot.file, sizeof slot.file, "%s", file);
    slot.index = index;
    ++faceCount;
    return &slot;
}

// ---- pixels ----

struct Rgb8 { int r, g, b; };

// TextColor holds red in the low byte, then green, then blue.
Rgb8 FromColorRef(TextColor c) { return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}; }

// Mixes c over the pixel as d + (c - d) * alpha / 255: d 0, c 255, alpha 128 gives 128. 32-bit
// pixels are 0x00RRGGBB with the top byte written as zero.
inline void Blend(const PixelTarget& t, int x, int y, Rgb8 c, int alpha) {
    if (alpha <= 0) return;
    uint8_t* row = t.bits + size_t(y) * size_t(t.pitch);
    if (t.bitsPerPixel == 32) {
        auto* p = reinterpret_cast<uint32_t*>(row) + x;
        Rgb8 d{int((*p >> 16) & 0xFF), int((*p >> 8) & 0xFF), int(*p & 0xFF)};
        if (alpha < 255) {
            d.r += (c.r - d.r) * alpha / 255;
            d.g += (c.g - d.g) * alpha / 255;
            d.b += (c.b - d.b) * alpha / 255;
        } else {
            d = c;
        }
        *p = (uint32_t(d.r) << 16) | (uint32_t(d.g) << 8) | uint32_t(d.b);
    } else {
        auto* p = reinterpret_cast<uint16_t*>(row) + x;
        // RGB565 channels are scaled to 8 bits and back: 5-bit 16 becomes 16 * 255 / 31 = 131, and
        // 131 returns as (131 * 31 + 127) / 255 = 16.
        Rgb8 d{((*p >> 11) & 0x1F) * 255 / 31, ((*p >> 5) & 0x3F) * 255 / 63, (*p & 0x1F) * 255 / 31};
        if (alpha < 255) {
            d.r += (c.r - d.r) * alpha / 255;
            d.g += (c.g - d.g) * alpha / 255;
            d.b += (c.b - d.b) * alpha / 255;
        } else {
            d = c;
        }
        *p = uint16_t(((d.r * 31 + 127) / 255) << 11 | ((d.g * 63 + 127) / 255) << 5 | ((d.b * 31 + 127) / 255));
    }
}

// Fills the part of the text frame [u0, u1) x [v0, v1) (u along the baseline,
// v downwards, both from the reference point) that lies on the target.
void FillFrame(const PixelTarget& t, double rx, double ry, double cs, double sn, double u0, double u1,
               double v0, double v1, Rgb8 c) {
    if (u1 <= u0 || v1 <= v0) return;
    // Unrotated frames are a plain rectangle with rounded edges, clamped to the target.
    if (sn == 0 && cs == 1) {
        int x0 = int(std::lround(rx + u0)), x1 = int(std::lround(rx + u1));
        int y0 = int(std::lround(ry + v0)), y1 = int(std::lround(ry + v1));
        if (x0 < 0) x0 = 0;
        if (y0 < 0) y0 = 0;
        if (x1 > t.width) x1 = t.width;
        if (y1 > t.height) y1 = t.height;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Blend(t, x, y, c, 255);
        return;
    }
    // Rotated: test each pixel centre of the bounding box.
    double xs[4], ys[4];
    const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        // Frame to screen: u runs along the baseline turned counter-clockwise, so screen y falls
        // by u * sn.
        xs[i] = rx + us[i] * cs + vs[i] * sn;
        ys[i] = ry - us[i] * sn + vs[i] * cs;
    }
    int bx0 = int(std::floor(std::fmin(std::fmin(xs[0], xs[1]), std::fmin(xs[2], xs[3]))));
    int bx1 = int(std::ceil(std::fmax(std::fmax(xs[0], xs[1]), std::fmax(xs[2], xs[3]))));
    int by0 = int(std::floor(std::fmin(std::fmin(ys[0], ys[1]), std::fmin(ys[2], ys[3]))));
    int by1 = int(std::ceil(std::fmax(std::fmax(ys[0], ys[1]), std::fmax(ys[2], ys[3]))));
    if (bx0 < 0) bx0 = 0;
    if (by0 < 0) by0 = 0;
    if (bx1 > t.width) bx1 = t.width;
    if (by1 > t.height) by1 = t.height;
    for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
            // Each pixel centre is turned back into the frame and kept if it lies in the half-open
            // box.
            double px = x + 0.5 - rx, py = y + 0.5 - ry;
            double u = px * cs - py * sn, v = px * sn + py * cs;
            if (u >= u0 && u < u1 && v >= v0 && v < v1) Blend(t, x, y, c, 255);
        }
    }
}

}  // namespace

// Takes the first free slot, resolves and opens the face, then sizes it; returns null with no slot
// taken when all 16 are used or no font file is found.
Font* CreateFontIndirect(const LogFont* lf) {
    if (!lf) return nullptr;
    Font* font = nullptr;
    for (Font& f : fonts) {
        if (!f.used) { font = &f; break; }
    }
    if (!font) return nullptr;
    const CachedName* name = Resolve(lf->lfFaceName, lf->lfCharSet);
    if (!name) return nullptr;
    CachedFace* face = OpenFace(name->file, name->index);
    if (!face) return nullptr;

    FT_Face ft = face->face;
    // A face reporting 0 units per em is scaled as if it had 1000.
    int upem = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
    int winAscent = ft->ascender, winDescent = -ft->descender;
    // The OS/2 win metrics, when present, define the cell a positive height refers to; otherwise
    // FreeType's ascender and descender.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->usWinAscent) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    if (winAscent + winDescent <= 0) winAscent = upem, winDescent = 0;
    int em;
    // Negative height asks for the em itself, positive for the whole cell: height 16, upem 1000
    // and win ascent plus descent 1250 give em 13 (12.8 rounded). INT32_MIN is not negated and
    // takes the largest em.
    if (lf->lfHeight < 0) {
        em = lf->lfHeight == INT32_MIN ? 4096 : -lf->lfHeight;   // character height
    } else if (lf->lfHeight > 0) {
        em = int(std::lround(double(lf->lfHeight) * upem / (winAscent + winDescent)));   // cell height
    } else {
        em = kDefaultEm;
    }
    // em is held to 1..4096 pixels.
    if (em < 1) em = 1;
    if (em > 4096) em = 4096;

    *font = Font{};
    font->used = true;
    font->face = ft;
    font->file = name->file;
    font->em = em;
    font->ascent = int(std::lround(double(winAscent) * em / upem));
    font->descent = int(std::lround(double(winDescent) * em / upem));
    // Continuing with win ascent 900 and descent 350: ascent rounds to 12 and descent to 5, a cell
    // of 17, so descent becomes 4 to make it 16.
    if (lf->lfHeight > 0 && font->ascent + font->descent != lf->lfHeight)
        font->descent = lf->lfHeight - font->ascent;   // the cell is exactly the height asked for
    // FreeType's underline position is negative below the baseline; negated, it counts pixels
    // downward.
    font->underlinePos = int(std::lround(-double(ft->underline_position) * em / upem));
    font->underlineThickness = std::max(1, int(std::lround(double(ft->underline_thickness) * em / upem)));
    // Weight 600 and above is drawn emboldened.
    font->bold = lf->lfWeight >= 600;
    font->italic = lf->lfItalic != 0;
    font->underline = lf->lfUnderline != 0;
    // Escapement is in tenths of a degree: 900 gives pi/2, text running upward.
    font->angle = lf->lfEscapement / 10.0 * std::numbers::pi / 180.0;
    return font;
}

// Only a pointer to a live slot is accepted; the face stays open for other fonts.
bool DeleteFont(Font* font) {
    for (Font& f : fonts) {
        if (&f == font && f.used) {
            f = Font{};
            return true;
        }
    }
    return false;
}

int LiveFonts() {
    int n = 0;
    for (const Font& f : fonts) n += f.used;
    return n;
}

// The family of the face fontconfig matched, which may differ from the requested name.
const char* FontFamily(const Font* font) { return font && font->used ? font->face->family_name : nullptr; }

// Returns false only for bad arguments or when the size cannot be set; glyphs that fail to load or
// render are skipped.
bool TextOut(const PixelTarget& t, const TextAttributes& a, int x, int y, const char* text, int length) {
    Font* font = a.font;
    if (!font || !font->used || !t.bits || (t.bitsPerPixel != 16 && t.bitsPerPixel != 32) || t.width <= 0 ||
        t.height <= 0 || !text || length < 0)
        return false;
    uint32_t chars[kMaxChars];
    int count = DecodeSjis(text, length, chars, kMaxChars);

    FT_Face face = font->face;
    // Size and transform are set on each call because the face is shared by fonts with other sizes
    // and angles.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(font->em)) != 0) return false;
    const double cs = std::cos(font->angle), sn = std::sin(font->angle);
    const bool transformed = font->angle != 0 || font->italic;
    if (transformed) {
        // Rotation times a slant of about 12 degrees for italics (FreeType's y points up).
        double slant = font->italic ? 0.2126 : 0.0;
        FT_Matrix m;
        m.xx = FT_Fixed(std::lround(cs * 65536));
        m.xy = FT_Fixed(std::lround((cs * slant - sn) * 65536));
        m.yx = FT_Fixed(std::lround(sn * 65536));
        m.yy = FT_Fixed(std::lround((sn * slant + cs) * 65536));
        FT_Set_Transform(face, &m, nullptr);
    } else {
        FT_Set_Transform(face, nullptr, nullptr);
    }

    // Total advance along the baseline, for the background and the underline.
    double advance = 0;
    for (int i = 0; i < count; ++i) {
        // Glyphs are loaded and emboldened in both passes, so measuring and drawing use the same
        // advances.
        if (FT_Load_Char(face, chars[i], FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        if (font->bold) FT_GlyphSlot_Embolden(face->glyph);
        double ax = face->glyph->advance.x / 64.0, ay = face->glyph->advance.y / 64.0;
        // With a transform the advance vector is turned, so its length is the distance along the
        // baseline.
        advance += transformed ? std::sqrt(ax * ax + ay * ay) : ax;
    }

    const Rgb8 fg = FromColorRef(a.textColor), bg = FromColorRef(a.backColor);
    const int cell = font->ascent + font->descent;
    // The background spans [0, advance) along the baseline and the whole cell height below the
    // reference point.
    if (a.backMode == OPAQUE) FillFrame(t, x, y, cs, sn, 0, advance, 0, cell, bg);

    // Baseline origin: the reference point moved down by the ascent in the text's frame.
    double penX = x + font->ascent * sn, penY = y + font->ascent * cs;
    for (int i = 0; i < count; ++i) {
        if (FT_Load_Char(face, chars[i], FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        if (font->bold) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bm = slot->bitmap;
        int left = int(std::lround(penX)) + slot->bitmap_left;
        // bitmap_top counts upward from the baseline, so it is subtracted from the downward screen
        // y.
        int top = int(std::lround(penY)) - slot->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            int py = top + int(row);
            if (py < 0 || py >= t.height) continue;
            const uint8_t* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = left + int(col);
                if (px < 0 || px >= t.width) continue;
                // The glyph's coverage byte is the blend alpha; pixels off the target are skipped
                // one by one.
                Blend(t, px, py, fg, src[col]);
            }
        }
        penX += slot->advance.x / 64.0;
        // FreeType's y points up, so its advance is subtracted for screen y.
        penY -= slot->advance.y / 64.0;
    }
    if (font->underline) {
        // The underline lies underlinePos below the baseline, which lies ascent below the
        // reference point.
        double v0 = font->ascent + font->underlinePos;
        FillFrame(t, x, y, cs, sn, 0, advance, v0, v0 + font->underlineThickness, fg);
    }
    return true;
}

}  // namespace pf
