// The mixer's sum and its limiter, over the headless output. Sounds that stay
// under the limit leave sample for sample as they were summed; any pile of
// full-level sounds stays under full scale; a steady overload gets a steady
// gain; after a loud burst the gain comes back to exactly 1 in bounded time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/dsound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/mixer.h"
#include "support/headless_fixture.h"
#include "support/sound_fixtures.h"

namespace {

using Samples = std::vector<int16_t>;
using pf::mixer::LimitLevel;

Samples Sine(int frames, double hz, int amplitude, int rate) {
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[size_t(i)] = int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return s;
}

Samples Square(int frames, int period, int amplitude) {
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = int16_t((i / (period / 2)) % 2 ? -amplitude : amplitude);
    return s;
}

// A stand-in for the music: a mono signal played once into both channels.
struct TestMusic {
    Samples mono;
    size_t at = 0;

    static void Render(int16_t* out, int frames, void* user) {
        auto* m = static_cast<TestMusic*>(user);
        for (int i = 0; i < frames; ++i, ++m->at) {
            const int16_t s = m->at < m->mono.size() ? m->mono[m->at] : 0;
            out[2 * i] = out[2 * i + 1] = s;
        }
    }
};

class MixerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fixtures::CloseAllSound();
        pf::headless::SetAudioAvailable(true);
        Open(44100);
    }
    void TearDown() override {
        Close();
        pf::headless::SetAudioRate(44100);
        pf::headless::SetPullOnOpen(0);
    }

    void Open(int rate) {
        pf::headless::SetAudioRate(rate);
        rate_ = rate;
        ASSERT_EQ(pf::SoundCreate(nullptr, &device_, nullptr), pf::DS_OK);
        pf::mixer::TakeLimiterCounts();
    }
    void Close() {
        pf::mixer::Lock();
        pf::mixer::SetMusicLocked(nullptr, nullptr);
        pf::mixer::Unlock();
        pf::ReleaseAllSound();
    }

    void PlayMusic(TestMusic* music) {
        pf::mixer::Lock();
        pf::mixer::SetMusicLocked(&TestMusic::Render, music);
        pf::mixer::Unlock();
    }

    // A mono 16-bit buffer at the device rate, so the mixer takes its samples
    // as they are, without resampling or gain.
    pf::SoundBuffer* Buffer(const Samples& samples) {
        pf::WaveFormat f{pf::WAVE_FORMAT_PCM, 1, uint32_t(rate_), uint32_t(rate_) * 2, 2, 16, 0};
        pf::SoundBufferDesc desc{36, pf::DSBCAPS_STATIC, uint32_t(samples.size() * 2), 0, &f};
        pf::SoundBuffer* b = nullptr;
        EXPECT_EQ(device_->CreateSoundBuffer(&desc, &b, nullptr), pf::DS_OK);
        if (!b) return nullptr;
        void* part = nullptr;
        uint32_t bytes = 0;
        EXPECT_EQ(b->Lock(0, desc.dwBufferBytes, &part, &bytes, nullptr, nullptr, 0), pf::DS_OK);
        std::memcpy(part, samples.data(), bytes);
        b->Unlock(part, bytes, nullptr, 0);
        return b;
    }

    // Left channel of `frames` pulled frames; the right must be the same.
    Samples Pull(int frames) {
        Samples left;
        static int16_t block[2 * 512];
        while (frames > 0) {
            const int n = std::min(frames, 512);
            if (pf::headless::PullAudio(block, n) != n) {
                ADD_FAILURE() << "the output is closed";
                break;
            }
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(block[2 * i], block[2 * i + 1]);
                left.push_back(block[2 * i]);
            }
            frames -= n;
        }
        return left;
    }

    int Frames(int ms) const { return int(int64_t(rate_) * ms / 1000); }

    pf::SoundDevice* device_ = nullptr;
    int rate_ = 44100;
};

// Adds `sound` into `sum` from frame `start` on.
void AddAt(std::vector<int32_t>& sum, const Samples& sound, size_t start) {
    for (size_t i = 0; i < sound.size() && start + i < sum.size(); ++i) sum[start + i] += sound[i];
}

// Frames of `out` after the limiter's latency that differ from the plain sum, within [from, to).
int Differences(const Samples& out, const std::vector<int32_t>& sum, size_t from, size_t to) {
    const size_t latency = size_t(pf::mixer::LatencyFrames());
    int differing = 0;
    for (size_t n = from; n < to && n + latency < out.size(); ++n) differing += out[n + latency] != sum[n];
    return differing;
}

TEST_F(MixerTest, BelowTheLimitEverySampleIsThePlainSum) {
    // Music and two effects overlapping, their sum peaking just under the limit.
    const int total = Frames(500);
    TestMusic music{Sine(total, 440, 13000, rate_)};
    const Samples first = Square(Frames(200), 40, 8000);
    const Samples second = Sine(Frames(150), 1234, 8000, rate_);
    pf::SoundBuffer* a = Buffer(first);
    pf::SoundBuffer* b = Buffer(second);
    ASSERT_TRUE(a && b);

    PlayMusic(&music);
    a->Play(0, 0, 0);
    Samples out = Pull(Frames(100));
    b->Play(0, 0, 0);
    const Samples rest = Pull(total - Frames(100));
    out.insert(out.end(), rest.begin(), rest.end());

    std::vector<int32_t> sum(size_t(total), 0);
    AddAt(sum, music.mono, 0);
    AddAt(sum, first, 0);
    AddAt(sum, second, size_t(Frames(100)));
    ASSERT_LT(*std::max_element(sum.begin(), sum.end()), LimitLevel);
    ASSERT_GT(*std::max_element(sum.begin(), sum.end()), 28000);
    EXPECT_EQ(Differences(out, sum, 0, sum.size()), 0);
    // The look-ahead delays the stream by a couple of milliseconds and no more.
    EXPECT_GT(pf::mixer::LatencyFrames(), 0);
    EXPECT_LE(pf::mixer::LatencyFrames(), Frames(5));
    EXPECT_EQ(pf::mixer::TakeLimiterCounts().limitedFrames, 0u);
}

TEST_F(MixerTest, LoudPilesNeverReachFullScale) {
    struct Case {
        const char* name;
        int copies;
        int startEveryMs;     // between one copy's start and the next
        int musicAmplitude;   // of a full-length square under the copies
        Samples sound;
    } cases[] = {
        {"ten copies at once", 10, 0, 0, Square(Frames(300), 40, 32767)},
        {"ten copies a few ms apart", 10, 3, 0, Square(Frames(300), 40, 32767)},
        {"ten copies over full-scale music", 10, 7, 32767, Square(Frames(300), 60, 32767)},
        // One full-scale sample over loud music: the look-ahead sees the lone frame too.
        {"a single spike", 1, 0, 29000, [] {
             Samples s(200, 0);
             s[100] = 32767;
             return s;
         }()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMusic music{Square(Frames(600), 100, c.musicAmplitude)};
        PlayMusic(&music);
        std::vector<pf::SoundBuffer*> copies;
        for (int k = 0; k < c.copies; ++k) copies.push_back(Buffer(c.sound));
        Samples out;
        for (pf::SoundBuffer* copy : copies) {
            ASSERT_NE(copy, nullptr);
            copy->Play(0, 0, 0);
            const Samples part = Pull(Frames(c.startEveryMs));
            out.insert(out.end(), part.begin(), part.end());
        }
        const Samples rest = Pull(Frames(600) - int(out.size()));
        out.insert(out.end(), rest.begin(), rest.end());

        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LE(peak, LimitLevel);
        // Limited, not muted: the loudest frame comes out at the limit.
        EXPECT_GE(peak, LimitLevel - 2);
        EXPECT_GT(pf::mixer::TakeLimiterCounts().limitedFrames, 0u);
        Close();
        Open(rate_);
    }
}

TEST_F(MixerTest, SteadyOverloadGetsASteadyGain) {
    // Two copies of a low note in step: twice the limit, for a second. Once
    // the limiter has settled the output is the input times one gain, with no
    // ripple from cycle to cycle (which a listener hears as distortion).
    const Samples note = Sine(Frames(1000), 100, 30000, rate_);
    pf::SoundBuffer* a = Buffer(note);
    pf::SoundBuffer* b = Buffer(note);
    ASSERT_TRUE(a && b);
    a->Play(0, 0, 0);
    b->Play(0, 0, 0);
    const Samples out = Pull(Frames(1000));

    const size_t latency = size_t(pf::mixer::LatencyFrames());
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, LimitLevel);
    EXPECT_GE(peak, LimitLevel - 2);
    const double gain = double(LimitLevel) / (2.0 * 30000);
    int worst = 0;
    for (size_t n = size_t(Frames(50)); n + latency < out.size(); ++n)
        worst = std::max(worst, int(std::abs(out[n + latency] - 2.0 * note[n] * gain)));
    EXPECT_LE(worst, 2);
}

TEST_F(MixerTest, GainRampsDownBeforeABurstAndComesBackToExactlyOne) {
    // A steady level under a burst of ten full-level copies 100 ms in, 50 ms
    // long: the level going out shows the limiter's gain frame by frame.
    constexpr int Level = 8000;
    for (int rate : {44100, 22050, 48000}) {
        SCOPED_TRACE(rate);
        Close();
        Open(rate);
        const int total = Frames(1000), burstAt = Frames(100), burstLength = Frames(50);
        TestMusic music{Samples(size_t(total), Level)};
        const Samples burst = Square(burstLength, 50, 32767);
        std::vector<pf::SoundBuffer*> copies;
        for (int k = 0; k < 10; ++k) copies.push_back(Buffer(burst));
        PlayMusic(&music);
        Samples out = Pull(burstAt);
        for (pf::SoundBuffer* copy : copies) copy->Play(0, 0, 0);
        const Samples rest = Pull(total - burstAt);
        out.insert(out.end(), rest.begin(), rest.end());
        for (int16_t s : out) ASSERT_LE(std::abs(int(s)), LimitLevel);

        std::vector<int32_t> sum(size_t(total), 0);
        AddAt(sum, music.mono, 0);
        for (int k = 0; k < 10; ++k) AddAt(sum, burst, size_t(burstAt));
        const int latency = pf::mixer::LatencyFrames();
        const size_t burstEnd = size_t(burstAt + burstLength);
        const size_t recovered = burstEnd + size_t(Frames(pf::mixer::LimiterRecoveryMs));
        // Untouched until the look-ahead sees the burst, and again once the gain is back.
        EXPECT_EQ(Differences(out, sum, 0, size_t(burstAt - latency)), 0);
        EXPECT_EQ(Differences(out, sum, recovered, sum.size()), 0);

        // Down in even steps over the look-ahead, a millisecond or more, never
        // in one jump (a click), to the gain that brings the burst to the limit.
        EXPECT_GE(latency, Frames(1));
        const int floor = int(Level * double(LimitLevel) / (10 * 32767 + Level));
        int steepest = 0;
        for (int n = burstAt - latency; n < burstAt; ++n) steepest = std::max(steepest, out[size_t(n - 1 + latency)] - out[size_t(n + latency)]);
        EXPECT_LE(steepest, (Level - floor) / latency + 2);
        EXPECT_LE(out[size_t(burstAt - 1 + latency)], floor + (Level - floor) / latency + 2);
        // Held a while after the burst, then back up without a bounce.
        EXPECT_LE(out[size_t(burstEnd + Frames(10) + latency)], floor + 1);
        for (size_t n = burstEnd; n + 1 < sum.size() && n + 1 + size_t(latency) < out.size(); ++n)
            ASSERT_LE(out[n + size_t(latency)], out[n + 1 + size_t(latency)]) << n;
    }
}

TEST_F(MixerTest, AReopenedOutputCarriesNothingOfTheRunBefore) {
    // Ten full-level copies hold the gain down and fill the look-ahead when the
    // output closes. A real device pulls inside its open, so the first block
    // out is pulled before anything else can run.
    const Samples loud = Square(Frames(300), 40, 32767);
    std::vector<pf::SoundBuffer*> copies;
    for (int k = 0; k < 10; ++k) copies.push_back(Buffer(loud));
    for (pf::SoundBuffer* copy : copies) {
        ASSERT_NE(copy, nullptr);
        copy->Play(0, 0, 0);
    }
    Pull(Frames(100));
    ASSERT_GT(pf::mixer::TakeLimiterCounts().limitedFrames, 0u);
    Close();

    pf::headless::SetPullOnOpen(Frames(10));
    Open(rate_);
    const std::vector<int16_t>& first = pf::headless::BlockPulledOnOpen();
    ASSERT_EQ(first.size(), size_t(2 * Frames(10)));
    EXPECT_EQ(std::count(first.begin(), first.end(), int16_t(0)), std::ptrdiff_t(first.size())) << "nothing plays yet";

    // What plays now leaves as it was summed, at a gain of exactly 1.
    const Samples quiet = Sine(Frames(100), 440, 8000, rate_);
    pf::SoundBuffer* now = Buffer(quiet);
    ASSERT_NE(now, nullptr);
    now->Play(0, 0, 0);
    const Samples out = Pull(Frames(150));
    std::vector<int32_t> sum(out.size(), 0);
    AddAt(sum, quiet, 0);
    for (int n = 0; n < pf::mixer::LatencyFrames(); ++n) EXPECT_EQ(out[size_t(n)], 0) << n;
    EXPECT_EQ(Differences(out, sum, 0, sum.size()), 0);
    EXPECT_EQ(pf::mixer::TakeLimiterCounts().limitedFrames, 0u);
}

}  // namespace
