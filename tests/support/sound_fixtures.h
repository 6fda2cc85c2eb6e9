// Small WAV and MIDI files built in memory for the sound tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/elSound.h"
#include "platform/dsound.h"
#include "platform/mci.h"

namespace fixtures {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); }
inline void Put32(Bytes& b, uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }
inline void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(id[i]));
}

// One chunk: id, size as stated (the real size unless `statedSize` is given), body, pad byte.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t statedSize = -1) {
    Bytes b;
    PutId(b, id);
    Put32(b, statedSize < 0 ? uint32_t(body.size()) : uint32_t(statedSize));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks, const char* riffId = "RIFF", const char* form = "WAVE") {
    Bytes body;
    PutId(body, form);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk(riffId, body);
}

inline Bytes PcmFormat(int channels, int rate, int bits) {
    Bytes f;
    Put16(f, 1);
    Put16(f, uint32_t(channels));
    Put32(f, uint32_t(rate));
    Put32(f, uint32_t(rate * channels * bits / 8));
    Put16(f, uint32_t(channels * bits / 8));
    Put16(f, uint32_t(bits));
    return f;
}

// A non-PCM format (IMA ADPCM tag) with `extra` bytes 0, 1, 2, ... after its count.
inline Bytes AdpcmFormat(int extra) {
    Bytes f;
    Put16(f, 0x11);
    Put16(f, 1);
    Put32(f, 22050);
    Put32(f, 11100);
    Put16(f, 512);
    Put16(f, 4);
    Put16(f, uint32_t(extra));
    for (int i = 0; i < extra; ++i) f.push_back(uint8_t(i));
    return f;
}

// A 16-bit square wave, loud enough to see in the mix.
inline Bytes SquareSamples(int frames, int channels) {
    Bytes d;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) Put16(d, uint16_t((i / 20) % 2 ? 8000 : -8000));
    return d;
}

inline Bytes SimpleWav(int frames = 2000, int channels = 1, int rate = 22050) {
    return Riff({Chunk("fmt ", PcmFormat(channels, rate, 16)), Chunk("data", SquareSamples(frames, channels))});
}

// A MIDI variable-length quantity (delta times).
inline void PutVarLen(Bytes& b, uint32_t v) {
    uint8_t tmp[4];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) b.push_back(tmp[--n]);
}

// A format-0 MIDI file of one track, 96 ticks per quarter.
inline Bytes MidiFile(const Bytes& track) {
    Bytes b;
    PutId(b, "MThd");
    b.insert(b.end(), {0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
    PutId(b, "MTrk");
    const uint32_t n = uint32_t(track.size());
    b.insert(b.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

// One note on channel 0 held for `ticks` (at 120 bpm: 192 per second).
inline Bytes MidiNote(int ticks, int note = 60) {
    Bytes track;
    PutVarLen(track, 0); track.insert(track.end(), {0xC0, 0x00});              // piano
    PutVarLen(track, 0); track.insert(track.end(), {0x90, uint8_t(note), 0x7F});
    PutVarLen(track, uint32_t(ticks)); track.insert(track.end(), {0x80, uint8_t(note), 0x40});
    PutVarLen(track, 0); track.insert(track.end(), {0xFF, 0x2F, 0x00});
    return MidiFile(track);
}

// Sound and music back to nothing open, whatever earlier tests left behind
// (the display set-up opens sound on every run and tests rarely shut it down).
inline void CloseAllSound() {
    elSound::Release();
    pf::MciCloseAll();
    pf::ReleaseAllSound();
    SoundReady = 0;
    SoundDevice = nullptr;
    PrimarySoundBuffer = nullptr;
    MidiOpen = 0;
}

inline Bytes Truncate(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    return std::fclose(fp) == 0 && ok;
}

}  // namespace fixtures
