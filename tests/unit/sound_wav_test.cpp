// WAV reading over the RIFF chunk reader: layouts that must load and files that must not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/elSound.h"
#include "platform/dsound.h"
#include "platform/mmio.h"
#include "support/sound_fixtures.h"

using namespace fixtures;

namespace {

// Expected outcome of one file. formatTag, formatSize and dataSize are checked only when loads is
// true.
struct WavCase {
    const char* name;
    Bytes file;
    bool loads;
    uint16_t formatTag;
    uint32_t formatSize;
    uint32_t dataSize;
};

std::string TempPath(const char* name) {
    // A process-id suffix keeps parallel test processes out of each other's files; the folder is
    // created on every call.
    auto dir = std::filesystem::temp_directory_path() / ("vk_wav_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(ReadWaveFile, LayoutsAndDamage) {
    const Bytes pcm = PcmFormat(1, 22050, 16);
    const Bytes samples = SquareSamples(100, 1);
    // The first 14 bytes of a PCM format, short of the 16 bytes the reader requires.
    Bytes shortFmt(pcm.begin(), pcm.begin() + 14);
    const WavCase cases[] = {
        {"canonical", SimpleWav(100), true, 1, 18, 200},
        {"data before fmt", Riff({Chunk("data", samples), Chunk("fmt ", pcm)}), true, 1, 18, 200},
        {"odd chunk padded before fmt", Riff({Chunk("junk", Bytes(3, 7)), Chunk("fmt ", pcm), Chunk("data", samples)}), true, 1, 18, 200},
        {"non-PCM keeps extra bytes", Riff({Chunk("fmt ", AdpcmFormat(32)), Chunk("data", Bytes(64, 1))}), true, 0x11, 18 + 32, 64},
        {"fmt shorter than 16", Riff({Chunk("fmt ", shortFmt), Chunk("data", samples)}), false, 0, 0, 0},
        {"missing data chunk", Riff({Chunk("fmt ", pcm)}), false, 0, 0, 0},
        {"missing fmt chunk", Riff({Chunk("data", samples)}), false, 0, 0, 0},
        {"truncated data", Truncate(SimpleWav(100), 44 + 50), false, 0, 0, 0},
        {"data size past the end", Riff({Chunk("fmt ", pcm), Chunk("data", samples, 0xFFFFFFF0)}), false, 0, 0, 0},
        {"lying chunk hides data", Riff({Chunk("fmt ", pcm), Chunk("LIST", Bytes(4, 0), 0x7FFFFFF0), Chunk("data", samples)}), false, 0, 0, 0},
        {"not RIFF", Riff({Chunk("fmt ", pcm), Chunk("data", samples)}, "RIFX"), false, 0, 0, 0},
        {"not WAVE", Riff({Chunk("fmt ", pcm), Chunk("data", samples)}, "RIFF", "AVI "), false, 0, 0, 0},
        {"non-PCM cut in its extra bytes", Truncate(Riff({Chunk("fmt ", AdpcmFormat(32))}), 40), false, 0, 0, 0},
        {"empty file", Bytes{}, false, 0, 0, 0},
        {"header only", Truncate(SimpleWav(100), 6), false, 0, 0, 0},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = TempPath("case.wav");
        ASSERT_TRUE(WriteFile(path, c.file));
        // The outputs start as non-null junk and 99, so a failed read is seen to set them to null
        // and zero rather than leave them as they were.
        pf::WaveFormat* format = reinterpret_cast<pf::WaveFormat*>(1);
        uint8_t* data = reinterpret_cast<uint8_t*>(1);
        uint32_t formatSize = 99, dataSize = 99;
        int result = elSound::ReadWaveFile(path.c_str(), &format, &formatSize, &data, &dataSize);
        if (!c.loads) {
            // The reader returns 1 on failure and 0 on success.
            EXPECT_EQ(result, 1);
            EXPECT_EQ(format, nullptr);
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(dataSize, 0u);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(format->wFormatTag, c.formatTag);
        EXPECT_EQ(formatSize, c.formatSize);
        // cbSize counts the format bytes past the 18-byte base: 0 for PCM, and 32 for the case
        // whose formatSize is 18 + 32 = 50.
        EXPECT_EQ(format->cbSize, c.formatSize - 18);
        EXPECT_EQ(dataSize, c.dataSize);
        if (c.formatTag == 1) {
            // Every PCM case, the canonical one included, must carry the same samples byte for
            // byte.
            EXPECT_EQ(std::memcmp(data, samples.data(), dataSize), 0);
        } else {
            const uint8_t* extra = reinterpret_cast<const uint8_t*>(format) + 18;
            // The extra bytes of the non-PCM format must come out in file order: extra[i] must
            // equal i.
            for (uint32_t i = 0; i < formatSize - 18; ++i) EXPECT_EQ(extra[i], uint8_t(i));
        }
        // The reader's buffers are given back with std::free.
        std::free(format);
        std::free(data);
    }
}

TEST(ReadWaveFile, MissingFileFails) {
    pf::WaveFormat* format = nullptr;
    uint8_t* data = nullptr;
    uint32_t formatSize = 0, dataSize = 0;
    EXPECT_EQ(elSound::ReadWaveFile("/nonexistent/none.wav", &format, &formatSize, &data, &dataSize), 1);
}

TEST(ReadWaveFile, SamplesLongerThanTheIoBufferCopyWhole) {
    // Crosses several refills of the 8 KB I/O buffer.
    Bytes wav = SimpleWav(20000, 2);
    std::string path = TempPath("long.wav");
    ASSERT_TRUE(WriteFile(path, wav));
    pf::WaveFormat* format = nullptr;
    uint8_t* data = nullptr;
    uint32_t formatSize = 0, dataSize = 0;
    ASSERT_EQ(elSound::ReadWaveFile(path.c_str(), &format, &formatSize, &data, &dataSize), 0);
    // The expected length comes from SquareSamples(20000, 2) itself, so the whole sample run must
    // arrive, not only the first buffer's worth.
    Bytes expect = SquareSamples(20000, 2);
    ASSERT_EQ(dataSize, expect.size());
    EXPECT_EQ(std::memcmp(data, expect.data(), dataSize), 0);
    std::free(format);
    std::free(data);
}

TEST(Mmio, DescendFindAscendAndSeek) {
    // The file is a 12-byte RIFF header, then "abcd" (header at 12, 5 data bytes at 20 to 24, a
    // pad byte at 25), then "wxyz" (header at 26, data at 34 to 37).
    Bytes file = Riff({Chunk("abcd", Bytes(5, 1)), Chunk("wxyz", Bytes{9, 8, 7, 6})});
    pf::Mmio* m = pf::MmioOpenMemory(file.data(), file.size(), pf::MMIO_ALLOCBUF);
    ASSERT_NE(m, nullptr);
    pf::MmChunkInfo riff{};
    riff.fccType = pf::MakeFourCC('W', 'A', 'V', 'E');
    // MMIO_FINDRIFF with fccType WAVE finds the RIFF chunk of that form type. Its data offset, 8,
    // is where the form type sits.
    ASSERT_EQ(pf::MmioDescend(m, &riff, nullptr, pf::MMIO_FINDRIFF), 0u);
    EXPECT_EQ(riff.dwDataOffset, 8u);
    pf::MmChunkInfo first{};
    // Flags of 0 with a parent enter the next chunk at the current position.
    ASSERT_EQ(pf::MmioDescend(m, &first, &riff, 0), 0u);
    EXPECT_EQ(first.ckid, pf::MakeFourCC('a', 'b', 'c', 'd'));
    EXPECT_EQ(first.cksize, 5u);
    ASSERT_EQ(pf::MmioAscend(m, &first, 0), 0u);   // past the pad byte
    pf::MmChunkInfo second{};
    ASSERT_EQ(pf::MmioDescend(m, &second, &riff, 0), 0u);
    EXPECT_EQ(second.ckid, pf::MakeFourCC('w', 'x', 'y', 'z'));
    uint8_t four[4];
    EXPECT_EQ(pf::MmioRead(m, four, 4), 4);
    EXPECT_EQ(four[0], 9);
    // All four bytes of "wxyz" are consumed, so the next read gets 0 bytes at the end of the file.
    EXPECT_EQ(pf::MmioRead(m, four, 4), 0);   // end of file
    pf::MmChunkInfo none{};
    none.ckid = pf::MakeFourCC('n', 'o', 'n', 'e');
    // Offset 12 is the first subchunk header. From there MMIO_FINDCHUNK scans every subchunk for
    // "none" and reports it not found.
    EXPECT_EQ(pf::MmioSeek(m, 12, pf::SEEK_FROM_START), 12);
    EXPECT_EQ(pf::MmioDescend(m, &none, &riff, pf::MMIO_FINDCHUNK), pf::MMIOERR_CHUNKNOTFOUND);
    EXPECT_EQ(pf::MmioSeek(m, -1, pf::SEEK_FROM_START), -1);
    pf::MmioClose(m);

    // Opened without MMIO_ALLOCBUF, the stream has no buffer to advance, and MmioAdvance says so.
    pf::Mmio* unbuffered = pf::MmioOpenMemory(file.data(), file.size(), 0);
    pf::MmioInfo info{};
    pf::MmioGetInfo(unbuffered, &info, 0);
    EXPECT_EQ(pf::MmioAdvance(unbuffered, &info, 0), pf::MMIOERR_UNBUFFERED);
    pf::MmioClose(unbuffered);
}

}  // namespace
