// Builds BMP files in memory for the picture tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace testbmp {

struct Options {
    int bitsPerPixel = 24;     // 1, 4, 8, 16 (5-5-5), 24, 32
    // With topDown, rows are written starting from y = 0 and the height field is stored negated.
    bool topDown = false;
    // Each pixel becomes a run of length one; this flag does not change bitsPerPixel, so the
    // caller must set 8 as well.
    bool rle8 = false;         // 8 bits only
    // Written after the header only when bitsPerPixel is 8 or less, and its size is stored as the
    // colour count.
    std::vector<uint32_t> palette;   // 0x00RRGGBB, for 1, 4 and 8 bits
};

// `pixel` gives 0x00RRGGBB, or a palette index for 1, 4 and 8 bits.
inline std::vector<uint8_t> Make(int w, int h, const std::function<uint32_t(int, int)>& pixel, const Options& o = {}) {
    // Filled in file order: the 14-byte file header, the 40-byte info header, the palette, then
    // the pixel rows.
    std::vector<uint8_t> data;
    auto put16 = [&](uint32_t v) { data.push_back(uint8_t(v)); data.push_back(uint8_t(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    const int bpp = o.bitsPerPixel;
    // A palette given with more than 8 bits per pixel is ignored.
    const int paletteSize = bpp <= 8 ? int(o.palette.size()) : 0;
    // For 8 bits with 256 entries the pixel data starts at 14 + 40 + 1024 = 1078.
    const uint32_t offset = 14 + 40 + 4 * paletteSize;
    std::vector<uint8_t> pixels;
    // Rows are rounded up to whole 4-byte words: 13 pixels at 24 bits need 39 bytes, giving (312 +
    // 31) / 32 * 4 = 40.
    const int rowBytes = ((w * bpp + 31) / 32) * 4;
    for (int i = 0; i < h; ++i) {
        // Bottom-up files store the last picture row first: with h = 7, i = 0 writes y = 6.
        const int y = o.topDown ? i : h - 1 - i;
        if (o.rle8) {
            for (int x = 0; x < w; ++x) { pixels.push_back(1); pixels.push_back(uint8_t(pixel(x, y))); }
            // Each row ends with the escape 0,0, except the last, which ends with 0,1 instead.
            pixels.push_back(0); pixels.push_back(i == h - 1 ? 1 : 0);
            continue;
        }
        // Zero-filled so the packed 1- and 4-bit cases can OR into it and the padding stays zero.
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < w; ++x) {
            uint32_t v = pixel(x, y);
            switch (bpp) {
                case 1: row[x / 8] |= uint8_t((v & 1) << (7 - x % 8)); break;
                case 4: row[x / 2] |= uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
                case 8: row[x] = uint8_t(v); break;
                case 16: {
                    // Keeps the top five bits of each channel: 0xFF8000 gives r 31, g 16, b 0, so
                    // p = 0x7E00.
                    uint32_t p = ((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31);
                    row[2 * x] = uint8_t(p); row[2 * x + 1] = uint8_t(p >> 8);
                    break;
                }
                case 24: row[3 * x] = uint8_t(v); row[3 * x + 1] = uint8_t(v >> 8); row[3 * x + 2] = uint8_t(v >> 16); break;
                case 32: row[4 * x] = uint8_t(v); row[4 * x + 1] = uint8_t(v >> 8); row[4 * x + 2] = uint8_t(v >> 16); row[4 * x + 3] = 0; break;
            }
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    data.push_back('B'); data.push_back('M');
    put32(offset + uint32_t(pixels.size())); put32(0); put32(offset);
    put32(40); put32(uint32_t(w)); put32(uint32_t(o.topDown ? -h : h)); put16(1); put16(uint32_t(bpp));
    // Compression is 1 for RLE8 and 0 otherwise; 2835 fills both resolution fields.
    put32(o.rle8 ? 1 : 0); put32(uint32_t(pixels.size())); put32(2835); put32(2835);
    put32(uint32_t(paletteSize)); put32(0);
    for (int i = 0; i < paletteSize; ++i) put32(o.palette[i]);
    data.insert(data.end(), pixels.begin(), pixels.end());
    return data;
}

inline bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector skips fwrite and leaves an empty file.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write; true only if both the write and the close
    // succeeded.
    return std::fclose(f) == 0 && ok;
}

}  // namespace testbmp
