// The sound library as the plug-ins build it, on the real DirectSound: a
// fixture loads and plays, or fails silently where there is no sound device;
// a missing file shows the load message in a real message box.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "sound/Sound.h"
#include "sound/SoundObject.h"
#include "sound/WavReader.h"
#include "tests/sound/WavBuilder.h"

namespace {

using namespace wavtest;

// Closes every message box the test provokes and keeps what it said.
class MessageBoxWatcher {
public:
    MessageBoxWatcher() : thread_(CreateThread(nullptr, 0, &Run, this, 0, nullptr)) {}
    ~MessageBoxWatcher() {
        stop_ = true;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    std::vector<std::string> Seen() {
        std::vector<std::string> seen;
        EnterCriticalSection(&lock_);
        seen = seen_;
        LeaveCriticalSection(&lock_);
        return seen;
    }

private:
    static DWORD WINAPI Run(LPVOID watcher) {
        static_cast<MessageBoxWatcher*>(watcher)->Watch();
        return 0;
    }

    void Watch() {
        while (!stop_) {
            for (const char* caption : {"Soundlib-Fehler", "Direct Sound Error"}) {
                HWND box = FindWindowA("#32770", caption);
                if (box == nullptr) continue;
                // The text control's id differs between Windows and Wine:
                // take every child's text.
                std::string text;
                EnumChildWindows(box, &AppendText, reinterpret_cast<LPARAM>(&text));
                EnterCriticalSection(&lock_);
                seen_.push_back(std::string(caption) + ": " + text);
                LeaveCriticalSection(&lock_);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                // Counted once: wait until it is gone, however slowly the
                // system closes it.
                while (IsWindow(box) && !stop_) Sleep(10);
            }
            Sleep(10);
        }
    }

    static BOOL CALLBACK AppendText(HWND child, LPARAM text) {
        char part[256] = {};
        GetWindowTextA(child, part, sizeof part);
        *reinterpret_cast<std::string*>(text) += std::string(part) + "|";
        return TRUE;
    }

    struct Lock {
        Lock() { InitializeCriticalSection(&section); }
        ~Lock() { DeleteCriticalSection(&section); }
        CRITICAL_SECTION section;
    } lockHolder_;
    CRITICAL_SECTION& lock_ = lockHolder_.section;
    std::vector<std::string> seen_;
    std::atomic<bool> stop_{false};
    HANDLE thread_;
};

std::string FixturePath(const char* name) {
    char directory[MAX_PATH] = {};
    GetTempPathA(sizeof directory, directory);
    return std::string(directory) + name;
}

TEST(DirectSound, FixtureLoadsAndPlaysOrFailsSilently) {
    const std::string path = FixturePath("gauges-directsound.wav");
    ASSERT_TRUE(WriteFile(path, Riff({PcmFormat(1, 22050, 16), DataChunk(22050)})));
    MessageBoxWatcher watcher;
    SoundObject* sound = SoundLoad(GetDesktopWindow(), path.c_str());
    if (sound == nullptr) {
        // No sound device here: DirectSoundCreate failed, and said nothing.
        Sleep(300);
        EXPECT_TRUE(watcher.Seen().empty());
        std::printf("no sound device: the load failed silently\n");
    } else {
        EXPECT_EQ(sound->dataSize, 22050u);
        EXPECT_EQ(SoundPlay(GetDesktopWindow(), sound), 0);
        Sleep(50);
        EXPECT_EQ(SoundPlay(GetDesktopWindow(), sound), 0);  // rewinds, or starts again
        EXPECT_EQ(sound->playing, 1);
        SoundFree(GetDesktopWindow(), sound);
        EXPECT_EQ(SoundDevice, nullptr);
        EXPECT_TRUE(watcher.Seen().empty());
        std::printf("played through DirectSound\n");
    }
    DeleteFileA(path.c_str());
}

TEST(DirectSound, MissingFileShowsTheLoadMessage) {
    MessageBoxWatcher watcher;
    EXPECT_EQ(SoundLoad(GetDesktopWindow(), ".\\Sound\\does-not-exist.wav"), nullptr);
    const std::vector<std::string> seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("Soundlib-Fehler: ", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("Sound-File ungueltig"), std::string::npos) << seen[0];
}

// A file whose writer left its LIST chunk out of the RIFF size, made with
// libsndfile at build time (tests/sound/make-real-wavs.sh): read through the
// system's file calls, it loads with the samples sox decodes from it.
TEST(DirectSound, FileWithItsListChunkOutsideTheRiffSizeLoads) {
#ifndef REAL_WAV_DIR
    GTEST_SKIP() << "sox, espeak-ng or libsndfile's programs were missing when the build was configured";
#else
    const std::string stem = std::string(REAL_WAV_DIR) + "/sndfile_list_outside_riff";
    uint32_t dataBytes = 0;
    WavFormat* format = nullptr;
    uint8_t* data = nullptr;
    ASSERT_EQ(WavLoadFile((stem + ".wav").c_str(), &dataBytes, &format, &data), 0u);
    EXPECT_EQ(format->formatTag, 1);
    FILE* raw = std::fopen((stem + ".raw").c_str(), "rb");
    ASSERT_NE(raw, nullptr);
    Bytes decoded;
    for (int byte = std::fgetc(raw); byte != EOF; byte = std::fgetc(raw)) decoded.push_back(static_cast<uint8_t>(byte));
    std::fclose(raw);
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(Bytes(data, data + dataBytes), decoded) << "samples differ from sox's";
    GlobalFree(format);
    GlobalFree(data);
#endif
}

TEST(DirectSound, NullSoundDoesNothing) {
    EXPECT_EQ(SoundPlay(nullptr, nullptr), -1);
    SoundFree(nullptr, nullptr);
}

}  // namespace
