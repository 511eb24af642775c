// Real sound through SDL2: one SDL audio device, opened by the first device
// object and closed with the last, mixes every started buffer. Each buffer is
// a voice that steps through its samples at its own rate.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "base/LittleEndian.h"
#include "platform/posix/audio/AudioOutput.h"

namespace platform {
namespace {

constexpr int kMixRate = 44100;

struct Voice {
    std::shared_ptr<const std::vector<uint8_t>> samples;
    AudioFormat format{};
    double frame = 0;  // next source frame, fractional
    double step = 1;   // source frames per output frame
    bool active = false;
    bool looping = false;
    float gainLeft = 1;
    float gainRight = 1;
};

float SampleAt(const uint8_t* at, uint16_t bits) {
    switch (bits) {
        case 8: return (static_cast<int>(at[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(base::ReadU16(at)) / 32768.0f;
        case 24: return static_cast<int32_t>(static_cast<uint32_t>(at[0] << 8 | at[1] << 16 | at[2] << 24)) / 2147483648.0f;
        default:
            return static_cast<int32_t>(base::ReadU32(at)) / 2147483648.0f;
    }
}

// Volume in hundredths of a decibel and pan from -10000 (left) to 10000 (right),
// as DirectSound applies them: the far side is attenuated by the pan's amount.
void SetGains(Voice& voice, int32_t volume, int32_t pan) {
    const float gain = std::pow(10.0f, volume / 2000.0f);
    voice.gainLeft = gain * (pan > 0 ? std::pow(10.0f, -pan / 2000.0f) : 1.0f);
    voice.gainRight = gain * (pan < 0 ? std::pow(10.0f, pan / 2000.0f) : 1.0f);
}

// SDL tries one audio backend after another, and the libraries behind them
// (ALSA above all) report every failed probe on standard error: dozens of
// lines on a machine without a sound card, once per sound the gauges load.
// The host says in one line which output plays, so while the device opens
// standard error goes to /dev/null.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

class Sdl final : public AudioOutput {
public:
    int32_t Open() override {
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return kAudioErrorNoDriver;
        SDL_AudioSpec wanted{};
        wanted.freq = kMixRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &Sdl::Mix;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return kAudioErrorNoDriver;
        }
        SDL_PauseAudioDevice(device_, 0);
        return 0;
    }
    void Close() override {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        voices_.clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void Start(AudioBuffer& buffer) override {
        Locked([&] {
            Voice& voice = voices_[buffer.id];
            voice.samples = buffer.published;
            voice.format = buffer.format;
            voice.step = static_cast<double>(buffer.format.samplesPerSecond) / kMixRate;
            voice.frame = buffer.positionBytes / buffer.format.blockAlign;
            voice.looping = buffer.looping;
            voice.active = voice.samples != nullptr;
            SetGains(voice, buffer.volume, buffer.pan);
        });
    }
    void Rewind(AudioBuffer& buffer) override {
        Locked([&] { voices_[buffer.id].frame = buffer.positionBytes / buffer.format.blockAlign; });
    }
    void Stop(AudioBuffer& buffer) override {
        Locked([&] {
            const auto found = voices_.find(buffer.id);
            if (found != voices_.end()) found->second.active = false;
        });
    }
    void Forget(AudioBuffer& buffer) override {
        Locked([&] { voices_.erase(buffer.id); });
    }
    bool Playing(const AudioBuffer& buffer) override {
        bool playing = false;
        Locked([&] {
            const auto found = voices_.find(buffer.id);
            playing = found != voices_.end() && found->second.active;
        });
        return playing;
    }

private:
    template <typename Body>
    void Locked(Body body) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
        body();
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }

    static void Mix(void* self, Uint8* stream, int bytes) {
        auto* out = reinterpret_cast<float*>(stream);
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        std::fill(out, out + 2 * frames, 0.0f);
        for (auto& [id, voice] : static_cast<Sdl*>(self)->voices_) {
            if (voice.active) MixVoice(voice, out, frames);
        }
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::fmax(-1.0f, std::fmin(1.0f, out[i]));
    }

    static void MixVoice(Voice& voice, float* out, int frames) {
        const size_t blockBytes = voice.format.blockAlign;
        const size_t bytesPerSample = voice.format.bitsPerSample / 8;
        const size_t sourceFrames = voice.samples->size() / blockBytes;
        const uint8_t* data = voice.samples->data();
        for (int i = 0; i < frames; ++i) {
            auto frame = static_cast<size_t>(voice.frame);
            if (frame >= sourceFrames) {
                if (!voice.looping || sourceFrames == 0) {
                    voice.active = false;
                    return;
                }
                voice.frame -= static_cast<double>(sourceFrames);
                frame = static_cast<size_t>(voice.frame);
            }
            const uint8_t* at = data + frame * blockBytes;
            const float left = SampleAt(at, voice.format.bitsPerSample);
            const float right = voice.format.channels > 1 ? SampleAt(at + bytesPerSample, voice.format.bitsPerSample) : left;
            out[2 * i] += left * voice.gainLeft;
            out[2 * i + 1] += right * voice.gainRight;
            voice.frame += voice.step;
        }
    }

    SDL_AudioDeviceID device_ = 0;
    std::map<uint32_t, Voice> voices_;
};

}  // namespace

AudioOutput* SdlOutput() {
    static Sdl output;
    return &output;
}

}  // namespace platform
