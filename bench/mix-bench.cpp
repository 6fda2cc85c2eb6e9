// The audio thread's cost: CPU time to mix one second of the stream with ten
// effect buffers playing and a MIDI piece running, against one second of wall
// time; the cost of one ending text line (font made, line drawn, font
// deleted); and the levels of a heavy fight: stage one played with every fire
// key held and the ship invincible, its shots and explosions started by the
// game itself, mixed with the stage music, against the music alone. Runs on the
// headless backend, whose output is pulled by hand.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/stage_pools.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/mci.h"
#include "platform/mixer.h"
#include "stages/scenery.h"
#include "tests/support/fixed_calendar.h"
#include "tests/support/sound_fixtures.h"
#include "bench/heavy_stage.h"

namespace {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double WallUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// A piece shaped like a game's background music, 120 beats per minute for 20 s:
// a lead line in eighths, a bass on each beat, a three-note pad changing every
// two beats, and kick and hi-hat on the drum channel.
fixtures::Bytes GamePiece() {
    fixtures::Bytes track;
    uint32_t pending = 0;   // ticks since the last event
    auto event = [&](std::initializer_list<uint8_t> bytes) {
        fixtures::PutVarLen(track, pending);
        pending = 0;
        track.insert(track.end(), bytes);
    };
    event({0xC0, 80});   // lead
    event({0xC1, 33});   // bass
    event({0xC2, 89});   // pad
    const int scale[8] = {0, 2, 4, 7, 9, 12, 9, 7};
    int lead = -1, bass = -1, pad = -1;
    for (int eighth = 0; eighth < 80; ++eighth) {
        const int beat = eighth / 2;
        if (lead >= 0) event({0x80, uint8_t(lead), 64});
        lead = 72 + scale[(eighth * 3) % 8];
        event({0x90, uint8_t(lead), 100});
        event({0x99, 42, 70});   // closed hi-hat
        if (eighth % 2 == 0) {
            if (bass >= 0) event({0x81, uint8_t(bass), 64});
            bass = 36 + scale[beat % 4];
            event({0x91, uint8_t(bass), 110});
            event({0x99, 36, 110});   // kick
        }
        if (eighth % 4 == 0) {
            if (pad >= 0)
                for (int k = 0; k < 3; ++k) event({0x82, uint8_t(pad + 4 * k), 64});
            pad = 55 + scale[(beat / 2) % 4];
            for (int k = 0; k < 3; ++k) event({0x92, uint8_t(pad + 4 * k), 80});
        }
        pending += 48;
    }
    event({0xFF, 0x2F, 0x00});
    return fixtures::MidiFile(track);
}

// CPU milliseconds to pull one second (44100 frames) in 10 ms blocks, best of `runs`.
double MixOneSecond(int runs) {
    static int16_t block[2 * 441];
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        const double t0 = ThreadCpuMs();
        for (int i = 0; i < 100; ++i) pf::headless::PullAudio(block, 441);
        best = std::min(best, ThreadCpuMs() - t0);
    }
    return best;
}

void PlayTenEffects(int slot) {
    for (int k = 0; k < 10; ++k) elSound::Play(slot, -1);
}

// ---------------------------------------------------------------------------
// Levels of the mixed stream.

constexpr int FightSeconds = 45;
constexpr int FrameRate = 60;

// Samples pulled from the mixer, `frames` stereo frames, a game frame's worth
// (1/60 s) at a time.
void PullInto(std::vector<int16_t>& out, int frames) {
    const int rate = pf::mixer::DeviceRate();
    static int16_t block[2 * 4096];
    const int perPull = std::min(4096, rate / FrameRate);
    while (frames > 0) {
        const int n = std::min(frames, perPull);
        if (pf::headless::PullAudio(block, n) != n) return;
        out.insert(out.end(), block, block + 2 * n);
        frames -= n;
    }
}

bool FullScale(int16_t s) { return s >= 32767 || s <= -32767; }

double Rms(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

struct Levels {
    double clippedFraction = 0;        // samples at full scale
    double busiestSecondClipped = 0;   // the same in the worst whole second
    double rms = 0, loudestSecondRms = 0;
    int peak = 0;
};

Levels Measure(const std::vector<int16_t>& s, int rate) {
    Levels l;
    long clipped = 0;
    for (int16_t v : s) {
        clipped += FullScale(v);
        l.peak = std::max(l.peak, std::abs(int(v)));
    }
    l.clippedFraction = s.empty() ? 0 : double(clipped) / double(s.size());
    l.rms = Rms(s.data(), s.size());
    const size_t second = 2 * size_t(rate);
    for (size_t at = 0; at + second <= s.size(); at += second) {
        long c = 0;
        for (size_t i = at; i < at + second; ++i) c += FullScale(s[i]);
        l.busiestSecondClipped = std::max(l.busiestSecondClipped, double(c) / double(second));
        l.loudestSecondRms = std::max(l.loudestSecondRms, Rms(s.data() + at, second));
    }
    return l;
}

// The frequency of the sine wave whose sample-to-sample differences are as
// large against its level as this sound's: a bright sound scores high, a dull
// one low (the root of the spectrum's second moment).
double RmsFrequency(const std::vector<int16_t>& s, int rate) {
    double level = 0, change = 0;
    for (size_t i = 2; i < s.size(); i += 2) {   // left channel
        const double d = double(s[i]) - s[i - 2];
        level += double(s[i]) * s[i];
        change += d * d;
    }
    if (level <= 0) return 0;
    const double ratio = std::min(1.0, std::sqrt(change / level) / 2);
    return rate / std::numbers::pi * std::asin(ratio);
}

// Stage one as the player has it after O and Enter: every fire key held, the
// ship invincible, 45 s from the stage's first frame (the music starts there),
// the mixer pulled after each frame. The stage reset seeds the random numbers
// from a fixed clock (tests/support/fixed_calendar.h), so the fight is the same on every run.
std::vector<int16_t> HeavyFight(int rate) {
    StartStageOneWithEveryFireKeyHeld();
    std::vector<int16_t> out;
    out.reserve(size_t(2) * size_t(rate) * FightSeconds);
    SceneChanged = 1;
    const int frames = FightSeconds * FrameRate;
    for (int f = 0; f < frames; ++f) {
        FrameSeconds = 1.0f / FrameRate;
        UpdateStageOneScene();
        SceneChanged = 0;
        PullInto(out, (f + 1) * rate / FrameRate - f * rate / FrameRate);
    }
    ReleaseEveryFireKey();
    elSound::StopMidi();
    std::vector<int16_t> tail;   // the last effects die away
    PullInto(tail, rate);
    return out;
}

// One effect alone through the mixer, from its start to its end (the
// limiter's look-ahead delays the start by a few frames).
std::vector<int16_t> EffectAlone(int slot, double seconds, int rate) {
    std::vector<int16_t> out;
    elSound::Play(slot, -1);
    PullInto(out, pf::mixer::LatencyFrames());
    out.clear();
    PullInto(out, int(seconds * rate));
    return out;
}

void FightLevels() {
    fixtures::CloseAllSound();
    pf::headless::Reset();
    LoadAssets();
    const int rate = pf::mixer::DeviceRate();
    if (SoundReady != 1 || rate <= 0 || AssetSlots[Asset::SHOT] < 0 || AssetSlots[Asset::BOM] < 0) {
        std::printf("note: no sound device or the effects did not load; no fight levels\n");
        return;
    }
    pf::mixer::TakeLimiterCounts();
    const std::vector<int16_t> fight = HeavyFight(rate);
    const pf::mixer::LimiterCounts limited = pf::mixer::TakeLimiterCounts();
    const Levels f = Measure(fight, rate);

    // The music alone, from the start of the piece, as the stage plays it.
    std::vector<int16_t> music;
    elSound::PlayMidi("MIDI/VNKT1.MID", 1);
    PullInto(music, FightSeconds * rate);
    elSound::StopMidi();
    const Levels m = Measure(music, rate);

    // Each effect on its own: its level over its first 50 ms against the
    // music, and how bright it is.
    const std::vector<int16_t> shot = EffectAlone(AssetSlots[Asset::SHOT], 0.2, rate);
    const std::vector<int16_t> boom = EffectAlone(AssetSlots[Asset::BOM], 0.6, rate);
    const size_t onset = 2 * size_t(rate) / 20;
    auto versusMusic = [&](const std::vector<int16_t>& e) {
        return 20 * std::log10(Rms(e.data(), std::min(onset, e.size())) / m.rms);
    };

    std::printf("fight_seconds: %d\n", FightSeconds);
    std::printf("fight_clipped_fraction: %.6f\n", f.clippedFraction);
    std::printf("fight_busiest_second_clipped_fraction: %.6f\n", f.busiestSecondClipped);
    std::printf("fight_peak: %d\n", f.peak);
    std::printf("fight_rms: %.0f\n", f.rms);
    std::printf("fight_loudest_second_rms: %.0f\n", f.loudestSecondRms);
    // The share of the fight the limiter touched; everything else left the
    // mixer exactly as summed.
    std::printf("fight_limited_fraction: %.6f\n", limited.frames ? double(limited.limitedFrames) / double(limited.frames) : 0.0);
    std::printf("fight_deepest_limiting_db: %.1f\n", 20 * std::log10(limited.smallestGain));
    std::printf("music_alone_rms: %.0f\n", m.rms);
    std::printf("music_alone_peak: %d\n", m.peak);
    std::printf("fight_vs_music_rms_ratio: %.2f\n", f.rms / m.rms);
    std::printf("shot_onset_vs_music_db: %.1f\n", versusMusic(shot));
    std::printf("explosion_onset_vs_music_db: %.1f\n", versusMusic(boom));
    std::printf("shot_rms_frequency_hz: %.0f\n", RmsFrequency(shot, rate));
    std::printf("explosion_rms_frequency_hz: %.0f\n", RmsFrequency(boom, rate));
    elSound::Release();
    elDraw::Release();
}

}  // namespace

int main() {
    pf::SelectBackend(pf::HeadlessBackend());
    pf::headless::Reset();
    const std::string folder = "mix_bench_" + std::to_string(getpid()) + "/";
    const std::string dir = std::string(elSystem::GetProgramFolder()) + folder;
    std::filesystem::create_directories(dir);
    fixtures::WriteFile(dir + "piece.mid", GamePiece());
    fixtures::WriteFile(dir + "long.wav", fixtures::SimpleWav(22050 * 30, 2, 22050));   // 30 s, resampled to 44.1 kHz

    if (elSound::Initialize() != 1) {
        std::fprintf(stderr, "mix-bench: no audio output\n");
        return 1;
    }
    elSound::ResetTable();
    elSound::InitMidi();
    const int slot = elSound::LoadObject((folder + "long.wav").c_str(), 10);

    // Baseline: the bare pull of one second with nothing playing.
    const double idle = MixOneSecond(5);
    PlayTenEffects(slot);
    const double effects = MixOneSecond(5);
    elSound::PlayMidi((folder + "piece.mid").c_str(), 1);
    MixOneSecond(1);   // the synthesiser warms up
    const double both = MixOneSecond(5);
    elSound::Release();
    fixtures::CloseAllSound();
    elSound::Initialize();
    elSound::InitMidi();
    elSound::PlayMidi((folder + "piece.mid").c_str(), 1);
    MixOneSecond(1);
    const double music = MixOneSecond(5);
    elSound::StopMidi();
    elSound::Release();

    std::printf("mix_idle_ms_per_s: %.3f\n", idle);
    std::printf("mix_10_effects_ms_per_s: %.3f\n", effects);
    std::printf("mix_midi_only_ms_per_s: %.3f\n", music);
    std::printf("mix_10_effects_and_midi_ms_per_s: %.3f\n", both);
    std::printf("mix_10_effects_and_midi_share_of_wall: %.2f %%\n", both / 10.0);

    // One ending text line, on the display's back buffer.
    if (elDraw::Screen(BuildScreenWidth, BuildScreenHeight, 1) == 1) {
        const char line[] = "STAFF \x83\x58\x83\x5e\x83\x62\x83\x74 VORNAKESTRIL";
        auto drawLine = [&](int y) {
            elDraw::BeginText(1, 12, 0, 0, 0, 0);
            elDraw::SetTextColors(Rgb(255, 255, 255), Rgb(0, 0, 128), 0);
            elDraw::PutText(FieldOffsetX + 60, y, line);
            elDraw::EndText();
        };
        for (int i = 0; i < 50; ++i) drawLine(180);   // caches warm, as after the first frame of the ending
        const int lines = 2000;
        double t0 = WallUs();
        for (int i = 0; i < lines; ++i) drawLine(180 + 20 * (i % 7));
        const double perLine = (WallUs() - t0) / lines;
        // Baseline: the same font made and deleted without drawing.
        t0 = WallUs();
        for (int i = 0; i < lines; ++i) {
            elDraw::BeginText(1, 12, 0, 0, 0, 0);
            elDraw::EndText();
        }
        const double fontOnly = (WallUs() - t0) / lines;
        std::printf("text_line_us: %.1f\n", perLine);
        std::printf("text_font_create_delete_us: %.1f\n", fontOnly);
        elDraw::Release();
    }
    std::filesystem::remove_all(dir);

    FightLevels();
    return 0;
}
