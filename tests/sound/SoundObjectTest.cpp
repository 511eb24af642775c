// Sound objects over the recorder: every load step and its failure, the
// messages, play, rewind and replay, and the order of the frees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/PlatformControl.h"
#include "sound/SoundObject.h"
#include "sound/SoundSet.h"
#include "tests/sound/WavTestSupport.h"

namespace {

using namespace wavtest;
using platform::AudioCall;

// One message box call as the hook in SetUp received it. The refusal tests compare the fields of
// these records, and the tests of silent failures expect none.
struct Message {
    platform::WindowHandle owner;
    std::string text;
    std::string caption;
    uint32_t style;
};

// 22050 Hz mono 16-bit: 4410 bytes last a tenth of a second.
constexpr uint32_t kSampleBytes = 4410;
constexpr double kSoundSeconds = 0.1;

// Only the address matters: it gives a window handle that is not null and belongs to nothing else,
// so a message whose owner equals it must have got the window passed to the sound call.
int windowTag;
platform::WindowHandle const kWindow = &windowTag;

// Runs a test on the recorder with the clock at 0 and message boxes caught. The checks at the end
// of TearDown make every test here a leak test as well, so a test that loads a sound must free it
// even where freeing is not its subject.
class SoundObjects : public testing::Test {
protected:
    void SetUp() override {
        // The block count is a baseline taken before the test loads anything. TearDown compares
        // with this number, not with zero, so blocks that were alive earlier do not count against
        // the test.
        blocksBefore_ = platform::LiveGlobalBlocks();
        platform::SetAudioOutput(platform::AudioOutputKind::Recorder);
        platform::ClearAudioRecording();
        platform::SetAudioClock(0);
        platform::SetMessageBoxEcho(false);
        platform::SetMessageBoxHook([this](platform::WindowHandle owner, const std::string& text,
                                           const std::string& caption, uint32_t style) {
            messages.push_back({owner, text, caption, style});
            return 1;
        });
        pcmPath = Write("pcm", Riff({PcmFormat(), DataChunk(kSampleBytes)}));
    }

    void TearDown() override {
        for (const std::string& path : written_) std::remove(path.c_str());
        // A failed load leaves its device object for the next one; the
        // module's end would take it.
        if (SoundDevice != nullptr) platform::AudioReleaseDevice(SoundDevice);
        // The slot is global and outlives the test. Left pointing at the released device, it would
        // be taken by the next test's load for a device to share.
        SoundDevice = nullptr;
        // SoundLoad reads this global, so a value left at 1 would change the buffer flags that
        // later tests expect.
        SoundStickyFocus = 0;
        platform::SetMessageBoxHook(nullptr);
        platform::SetMessageBoxEcho(true);
        // Disarms an allocation failure that the test did not use up; otherwise it would strike in
        // a later test.
        platform::FailGlobalAllocations(0, 0);
        platform::ClearAudioRecording();
        platform::SetAudioOutput(platform::AudioOutputKind::None);
        // These checks must come after the device in the slot is released: a load that fails after
        // making the device leaves it there on purpose, and it would be counted as a live object.
        EXPECT_EQ(platform::LiveGlobalBlocks(), blocksBefore_) << "global-memory blocks left behind";
        EXPECT_EQ(platform::LiveAudioObjects(), 0u) << "device objects or buffers left behind";
    }

    // Creates a file that TearDown deletes, since its path is noted in written_. It uses
    // EXPECT_TRUE because googletest's ASSERT macros return without a value and cannot stand in a
    // function that returns a string.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = TempPath("sound-" + name);
        EXPECT_TRUE(WriteFile(path, bytes));
        written_.push_back(path);
        return path;
    }

    // The kinds of the recorded calls, oldest first. Calls that failed are in the list too: the
    // rows of FailedStep expect to see the failing call itself.
    static std::vector<AudioCall> Calls() {
        std::vector<AudioCall> calls;
        for (const platform::AudioCallRecord& record : platform::RecordedAudioCalls()) calls.push_back(record.call);
        return calls;
    }
    static size_t CountCalls(AudioCall call) {
        size_t count = 0;
        for (AudioCall seen : Calls()) count += seen == call ? 1 : 0;
        return count;
    }

    // Expects exactly one message, with the caption, style and owner of a failed load. The ASSERT
    // leaves only this helper, so the calling test runs on after a failure; it does keep
    // messages[0] from being read when there is none.
    void ExpectOneLoadMessage(const std::string& text) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].caption, "Soundlib-Fehler");
        EXPECT_EQ(messages[0].style, 0x10u);
        EXPECT_EQ(messages[0].owner, kWindow);
    }

    std::vector<Message> messages;
    std::string pcmPath;

private:
    size_t blocksBefore_ = 0;
    std::vector<std::string> written_;
};

// Follows one good load from the file to the buffer: first the exact sequence of audio calls, then
// the object's fields, then the buffer's capabilities, and last the samples that a play hands to
// the output.
TEST_F(SoundObjects, LoadTakesEveryStepAndHoldsTheSamples) {
    SoundObject* sound = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(messages.empty());
    const std::vector<AudioCall> expected = {
        AudioCall::FormatMetrics, AudioCall::CreateDevice, AudioCall::SetCooperativeLevel, AudioCall::CreateBuffer,
        AudioCall::LockBuffer,    AudioCall::UnlockBuffer, AudioCall::SetVolume,           AudioCall::SetPan,
        AudioCall::GetCaps};
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(sound->dataSize, kSampleBytes);
    EXPECT_EQ(sound->format->formatTag, 1);
    EXPECT_EQ(sound->format->samplesPerSecond, 22050u);
    EXPECT_EQ(sound->loop, 0);
    EXPECT_EQ(sound->playing, 0);
    EXPECT_EQ(sound->inHardware, 0) << "the recorder mixes in software";
    EXPECT_EQ(sound->stickyFocus, 0);
    EXPECT_EQ(std::string(sound->fileName), pcmPath);
    EXPECT_EQ(Bytes(sound->data, sound->data + sound->dataSize), Samples(kSampleBytes));

    platform::AudioBufferCaps caps{};
    // The size is filled in before the query, as is the custom with DirectSound's capability
    // structures.
    caps.size = sizeof caps;
    ASSERT_EQ(platform::AudioGetCaps(sound->buffer, &caps), 0);
    // The software bit is masked out because it tells where the buffer ended up. What is left must
    // be exactly the flags the load chose, here 226 with sticky focus off.
    EXPECT_EQ(caps.flags & ~platform::kAudioBufferInSoftware, 226u);
    EXPECT_EQ(caps.bufferBytes, kSampleBytes);

    // What plays is what the file holds.
    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    const std::vector<platform::AudioEvent> events = platform::RecordedAudioEvents();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_NE(events[0].samples, nullptr);
    EXPECT_EQ(*events[0].samples, Samples(kSampleBytes));
    EXPECT_EQ(events[0].format.samplesPerSecond, 22050u);
    SoundFree(kWindow, sound);
}

// The global must be set before the load, which copies it into the object and picks the buffer
// flags by it. The expected 16610 is 226 + 16384, so the two cases differ in the single bit
// 0x4000.
TEST_F(SoundObjects, StickyFocusChoosesTheOtherFlags) {
    SoundStickyFocus = 1;
    SoundObject* sound = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->stickyFocus, 1);
    platform::AudioBufferCaps caps{};
    caps.size = sizeof caps;
    ASSERT_EQ(platform::AudioGetCaps(sound->buffer, &caps), 0);
    EXPECT_EQ(caps.flags & ~platform::kAudioBufferInSoftware, 16610u);
    SoundFree(kWindow, sound);
}

struct RefusedLoadRow {
    const char* name;
    Bytes bytes;  // empty: the file does not exist
    const char* message;
};
void PrintTo(const RefusedLoadRow& row, std::ostream* out) { *out << row.name; }

// SoundObjects is already a googletest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second testing::Test base.
class RefusedLoad : public SoundObjects, public testing::WithParamInterface<RefusedLoadRow> {};

// The null result and the message are checked here; that nothing is left behind is checked by
// TearDown, through its counts of blocks and audio objects.
TEST_P(RefusedLoad, ShowsItsMessageAndLeavesNothing) {
    const RefusedLoadRow& row = GetParam();
    // A row without bytes gets a path that is not written, so SoundLoad meets a file that does not
    // exist.
    const std::string path = row.bytes.empty() ? TempPath("missing") : Write(row.name, row.bytes);
    EXPECT_EQ(SoundLoad(kWindow, path.c_str()), nullptr);
    ExpectOneLoadMessage(row.message);
}

// The message tells which stage refused the file. One that is missing, not a WAVE or not PCM fails
// the first check. One with a sound PCM format but unusable data passes that check and fails when
// it is loaded: "data_beyond_file" declares 100000 bytes and holds 64, and "no_data" ends after
// its format chunk.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedLoad,
    testing::Values(
        RefusedLoadRow{"missing_file", {}, "Sound-File ungueltig\n"},
        RefusedLoadRow{"tag2", Riff({ExtraFormat(2, 32, 32), DataChunk(64)}), "Sound-File ungueltig\n"},
        RefusedLoadRow{"not_wave", Riff({PcmFormat(), DataChunk(64)}, -1, "AVI "), "Sound-File ungueltig\n"},
        RefusedLoadRow{"data_beyond_file", Riff({PcmFormat(), Chunk("data", Samples(64), 100000)}),
                       "Ungueltiges Format oder nicht genuegend Speicher"},
        RefusedLoadRow{"no_data", Riff({PcmFormat()}), "Ungueltiges Format oder nicht genuegend Speicher"}),
    RowName());

// Each audio step of the load made to fail by the recorder: the load gives
// null, shows a message only for the compression manager, and releases what
// it had, unlocking a buffer whose unlock failed.
struct FailedStepRow {
    const char* name;
    AudioCall failing;
    const char* message;  // null: the step fails silently
    std::vector<AudioCall> lastCalls;
};
void PrintTo(const FailedStepRow& row, std::ostream* out) { *out << row.name; }

class FailedStep : public SoundObjects, public testing::WithParamInterface<FailedStepRow> {};

// Compares only the end of the call list, so a row names the failing step and the cleanup after
// it, without repeating the steps before.
TEST_P(FailedStep, CleansUp) {
    const FailedStepRow& row = GetParam();
    // The failure is armed before the load and strikes one call only, which is why the second
    // unlock in the "unlock" row can succeed.
    platform::FailAudioCall(row.failing, platform::kAudioErrorInvalidCall);
    EXPECT_EQ(SoundLoad(kWindow, pcmPath.c_str()), nullptr);
    if (row.message != nullptr) {
        ExpectOneLoadMessage(row.message);
    } else {
        EXPECT_TRUE(messages.empty());
    }
    const std::vector<AudioCall> calls = Calls();
    // The list must be at least as long as the expected tail, or the iterator arithmetic below
    // would start before its beginning.
    ASSERT_GE(calls.size(), row.lastCalls.size());
    EXPECT_EQ(std::vector<AudioCall>(calls.end() - static_cast<ptrdiff_t>(row.lastCalls.size()), calls.end()),
              row.lastCalls);
    // A recorded CreateDevice call does not prove a device, as failed calls are recorded too. For
    // "metrics" the count is 0 and for "create_device" the one call failed, so the slot must be
    // empty; in the other rows it must be filled.
    const bool deviceMade = CountCalls(AudioCall::CreateDevice) == 1 && row.failing != AudioCall::CreateDevice;
    EXPECT_EQ(SoundDevice != nullptr, deviceMade) << "a device object made by the load stays in the slot";
}

// Up to "create_buffer" there is no buffer, so no release follows the failure. From "lock" on, the
// last call is ReleaseBuffer. ReleaseDevice appears in no row, because the device stays in the
// slot for the next load.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailedStep,
    testing::Values(
        FailedStepRow{"metrics", AudioCall::FormatMetrics, "ACM Metrics failed, aborting", {AudioCall::FormatMetrics}},
        FailedStepRow{"create_device", AudioCall::CreateDevice, nullptr, {AudioCall::CreateDevice}},
        FailedStepRow{"create_buffer", AudioCall::CreateBuffer, nullptr,
                      {AudioCall::SetCooperativeLevel, AudioCall::CreateBuffer}},
        FailedStepRow{"lock", AudioCall::LockBuffer, nullptr, {AudioCall::LockBuffer, AudioCall::ReleaseBuffer}},
        FailedStepRow{"unlock",
                      AudioCall::UnlockBuffer,
                      nullptr,
                      {AudioCall::LockBuffer, AudioCall::UnlockBuffer, AudioCall::UnlockBuffer, AudioCall::ReleaseBuffer}},
        FailedStepRow{"volume", AudioCall::SetVolume, nullptr, {AudioCall::SetVolume, AudioCall::ReleaseBuffer}},
        FailedStepRow{"pan", AudioCall::SetPan, nullptr, {AudioCall::SetPan, AudioCall::ReleaseBuffer}},
        FailedStepRow{"caps", AudioCall::GetCaps, nullptr, {AudioCall::GetCaps, AudioCall::ReleaseBuffer}}),
    RowName());

// The "unlock" row of FailedStep shows that two unlocks are made; this test adds their results, an
// error and then success, so the buffer is no longer locked when it is released.
TEST_F(SoundObjects, FailedUnlockIsRetriedOnTheWayOut) {
    platform::FailAudioCall(AudioCall::UnlockBuffer, platform::kAudioErrorInvalidCall);
    EXPECT_EQ(SoundLoad(kWindow, pcmPath.c_str()), nullptr);
    const std::vector<platform::AudioCallRecord> calls = platform::RecordedAudioCalls();
    std::vector<int32_t> unlockResults;
    for (const auto& record : calls) {
        if (record.call == AudioCall::UnlockBuffer) unlockResults.push_back(record.result);
    }
    EXPECT_EQ(unlockResults, (std::vector<int32_t>{platform::kAudioErrorInvalidCall, 0}));
}

// The arguments let one allocation pass and fail the next. The empty call list shows that the
// object is allocated before the first audio step.
TEST_F(SoundObjects, ObjectAllocationFailure) {
    // The reader's format block in the PCM check comes first, then the object.
    platform::FailGlobalAllocations(1, 1);
    EXPECT_EQ(SoundLoad(kWindow, pcmPath.c_str()), nullptr);
    ExpectOneLoadMessage("Kann keinen Speicher allokieren");
    EXPECT_TRUE(Calls().empty());
}

// Running out of memory for the samples gives the same message as unusable data. The object and
// the format block exist by then, and TearDown's block count shows that both were freed.
TEST_F(SoundObjects, SampleAllocationFailure) {
    platform::FailGlobalAllocations(3, 1);  // check's format, object, load's format, then the samples
    EXPECT_EQ(SoundLoad(kWindow, pcmPath.c_str()), nullptr);
    ExpectOneLoadMessage("Ungueltiges Format oder nicht genuegend Speicher");
}

// Replaces the recorder chosen in SetUp by no output at all, so the file is good and it is the
// device that cannot be had.
TEST_F(SoundObjects, NoDeviceFailsSilently) {
    platform::SetAudioOutput(platform::AudioOutputKind::None);
    EXPECT_EQ(SoundLoad(kWindow, pcmPath.c_str()), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(SoundDevice, nullptr);
}

// A data chunk of zero bytes is valid to the WAVE reader, so the load gets past the file and fails
// only when a buffer of no bytes is asked for. Hence there is no message about the file.
TEST_F(SoundObjects, EmptyDataFailsAtTheBufferSilently) {
    const std::string path = Write("empty", Riff({PcmFormat(), Chunk("data", {})}));
    EXPECT_EQ(SoundLoad(kWindow, path.c_str()), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SoundObjects, PathOf255CharactersLoads) {
    const std::string directory = testing::TempDir();
    // Pads the file name until the whole path has the length under test: a directory of 5
    // characters gets 250 times 'p'. The directory must be shorter than 255 characters, as the
    // subtraction is unsigned.
    const std::string path = directory + std::string(255 - directory.size(), 'p');
    ASSERT_TRUE(WriteFile(path, Riff({PcmFormat(), DataChunk(64)})));
    SoundObject* sound = SoundLoad(kWindow, path.c_str());
    // Removed before the ASSERT, which would otherwise leave the file behind on failure: this path
    // is not in written_. The object needs the file no longer, since it holds the samples itself.
    std::remove(path.c_str());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(std::string(sound->fileName), path);
    SoundFree(kWindow, sound);
}

// One character more than the test above. The file exists and is a good PCM file, so its path's
// length is the only ground for refusing it.
TEST_F(SoundObjects, PathOf256CharactersIsRefused) {
    const std::string directory = testing::TempDir();
    const std::string path = directory + std::string(256 - directory.size(), 'p');
    ASSERT_TRUE(WriteFile(path, Riff({PcmFormat(), DataChunk(64)})));
    EXPECT_EQ(SoundLoad(kWindow, path.c_str()), nullptr);
    std::remove(path.c_str());
    ExpectOneLoadMessage("Sound-File ungueltig\n");
}

TEST_F(SoundObjects, NullPathIsRefused) {
    EXPECT_EQ(SoundLoad(kWindow, nullptr), nullptr);
    ExpectOneLoadMessage("Sound-File ungueltig\n");
}

// A sound that failed to load can be passed on as null: the play answers -1 without a message, and
// the free makes no audio call, so it does not release the device either.
TEST_F(SoundObjects, NullSound) {
    EXPECT_EQ(SoundPlay(kWindow, nullptr), -1);
    SoundFree(kWindow, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Calls().empty());
}

// The sound lasts 0.1 s. Started at 0, it still plays at 0.04, so the second call rewinds it and
// it now ends at 0.14. The third call comes at 0.15, finds it ended and starts it anew. The path
// is chosen by the buffer's status, not by the playing field.
TEST_F(SoundObjects, PlayRewindWhilePlayingReplayAfterTheEnd) {
    SoundObject* sound = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(sound, nullptr);

    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    EXPECT_EQ(sound->playing, 1);
    sound->playing = 0;  // to see which path the next play takes

    platform::SetAudioClock(0.04);
    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    EXPECT_EQ(sound->playing, 0) << "a rewind leaves the flag alone";

    platform::SetAudioClock(0.04 + kSoundSeconds + 0.01);
    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    EXPECT_EQ(sound->playing, 1);

    const std::vector<platform::AudioEvent> events = platform::RecordedAudioEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, platform::AudioEventKind::Start);
    EXPECT_DOUBLE_EQ(events[0].timeSeconds, 0);
    EXPECT_EQ(events[1].kind, platform::AudioEventKind::Rewind);
    EXPECT_DOUBLE_EQ(events[1].timeSeconds, 0.04);
    EXPECT_EQ(events[2].kind, platform::AudioEventKind::Start);
    EXPECT_FALSE(events[2].looping);
    EXPECT_TRUE(messages.empty());
    SoundFree(kWindow, sound);
}

TEST_F(SoundObjects, LoopingSoundPlaysOnUntilStopped) {
    SoundObject* sound = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(sound, nullptr);
    // Set after the load and before the play: looping is decided when the buffer is started, not
    // when it is made.
    sound->loop = 1;
    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    // Ten times the sound's length, when a sound that does not loop would long have ended.
    platform::SetAudioClock(10 * kSoundSeconds);
    uint32_t status = 0;
    ASSERT_EQ(platform::AudioGetStatus(sound->buffer, &status), 0);
    EXPECT_EQ(status & platform::kAudioStatusPlaying, platform::kAudioStatusPlaying);
    EXPECT_TRUE(platform::RecordedAudioEvents()[0].looping);
    SoundFree(kWindow, sound);
    EXPECT_EQ(platform::RecordedAudioEvents().back().kind, platform::AudioEventKind::Stop);
}

TEST_F(SoundObjects, RefusedPlayShowsItsMessageEachTime) {
    SoundObject* sound = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(sound, nullptr);
    // The last two arguments skip no call and fail two, so both plays below are refused. The
    // playing field stays 0, as only a successful start sets it.
    platform::FailAudioCall(AudioCall::Play, platform::kAudioErrorBufferLost, 0, 2);
    EXPECT_EQ(SoundPlay(kWindow, sound), platform::kAudioErrorBufferLost);
    EXPECT_EQ(SoundPlay(kWindow, sound), platform::kAudioErrorBufferLost);
    EXPECT_EQ(sound->playing, 0);
    ASSERT_EQ(messages.size(), 2u);
    for (const Message& message : messages) {
        EXPECT_EQ(message.text, "Cannot start playing");
        EXPECT_EQ(message.caption, "Direct Sound Error");
        EXPECT_EQ(message.style, 0u);
        EXPECT_EQ(message.owner, kWindow);
    }
    SoundFree(kWindow, sound);
}

TEST_F(SoundObjects, RefusedRewindShowsItsMessage) {
    SoundObject* sound = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    // The clock has not moved since the first play, so the sound still plays and the next call
    // takes the rewind path, where this failure waits.
    platform::FailAudioCall(AudioCall::SetCurrentPosition, platform::kAudioErrorInvalidParam);
    EXPECT_EQ(SoundPlay(kWindow, sound), platform::kAudioErrorInvalidParam);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot set current position");
    EXPECT_EQ(messages[0].caption, "Direct Sound Error");
    EXPECT_EQ(messages[0].style, 0u);
    SoundFree(kWindow, sound);
}

// The sound is still playing, so a status query that worked would lead to a rewind. When the query
// fails, the buffer counts as not playing: Play is called, and neither an error nor a message
// comes of it.
TEST_F(SoundObjects, FailedStatusQueryStartsTheBuffer) {
    SoundObject* sound = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    platform::FailAudioCall(AudioCall::GetStatus, platform::kAudioErrorInvalidCall);
    ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    EXPECT_EQ(Calls().back(), AudioCall::Play);
    SoundFree(kWindow, sound);
}

// The first free releases the shared device, whichever sound it is and although two others remain.
// It also empties the slot, so the later frees find no device to release a second time.
TEST_F(SoundObjects, FreesInReverseReleaseTheDeviceOnce) {
    std::vector<SoundObject*> sounds;
    for (int i = 0; i < 3; ++i) {
        sounds.push_back(SoundLoad(kWindow, pcmPath.c_str()));
        ASSERT_NE(sounds.back(), nullptr);
    }
    EXPECT_EQ(CountCalls(AudioCall::CreateDevice), 1u) << "the sounds of a module share the device object";
    for (SoundObject* sound : sounds) ASSERT_EQ(SoundPlay(kWindow, sound), 0);
    // Drops the calls of the loads and plays, so the lists below hold the calls of the frees
    // alone.
    platform::ClearAudioRecording();

    SoundFree(kWindow, sounds[2]);
    EXPECT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Stop, AudioCall::ReleaseBuffer, AudioCall::ReleaseDevice}));
    EXPECT_EQ(SoundDevice, nullptr);

    // The buffers left still work after the device object's release.
    EXPECT_EQ(SoundPlay(kWindow, sounds[1]), 0);
    platform::ClearAudioRecording();
    SoundFree(kWindow, sounds[1]);
    SoundFree(kWindow, sounds[0]);
    EXPECT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Stop, AudioCall::ReleaseBuffer, AudioCall::Stop,
                                               AudioCall::ReleaseBuffer}));
    EXPECT_TRUE(messages.empty());
}

// The objects that calls of one kind worked on, in the order of the calls.
std::vector<uint32_t> ObjectsOf(AudioCall call) {
    std::vector<uint32_t> objects;
    for (const platform::AudioCallRecord& record : platform::RecordedAudioCalls()) {
        if (record.call == call) objects.push_back(record.object);
    }
    return objects;
}

// The second of four paths does not exist, so three sounds load and one slot stays null. Loading
// goes on past the failure, and freeing passes over the empty slot. The same file loaded three
// times gives three separate buffers.
TEST_F(SoundObjects, ASoundSetLoadsInTableOrderAndFreesInReverse) {
    const std::string missing = TempPath("sound-missing");
    const char* const paths[] = {pcmPath.c_str(), missing.c_str(), pcmPath.c_str(), pcmPath.c_str()};
    SoundSet<4> sounds = {};
    LoadSoundSet(kWindow, paths, sounds);
    EXPECT_NE(sounds[0], nullptr);
    EXPECT_EQ(sounds[1], nullptr) << "a file that does not load leaves its row empty";
    EXPECT_NE(sounds[2], nullptr);
    EXPECT_NE(sounds[3], nullptr);
    EXPECT_EQ(messages.size(), 1u);
    // Each loaded sound fills its buffer once, so the locks name the buffers in load order.
    const std::vector<uint32_t> made = ObjectsOf(AudioCall::LockBuffer);
    ASSERT_EQ(made.size(), 3u);
    // Buffer numbers rise in the order of creation, so this confirms that the locks were seen in
    // load order before the reverse order is built from them.
    ASSERT_LT(made[0], made[1]);
    ASSERT_LT(made[1], made[2]);
    platform::ClearAudioRecording();

    FreeSoundSet(kWindow, sounds);
    EXPECT_EQ(ObjectsOf(AudioCall::ReleaseBuffer), (std::vector<uint32_t>{made[2], made[1], made[0]}));
    // The slots are cleared as well as freed, so no pointer to a freed sound remains in the set.
    for (SoundObject* sound : sounds) EXPECT_EQ(sound, nullptr);
}

// Freeing the only sound releases the device and empties the slot, so the next load has to create
// one again: two CreateDevice calls in all, against one for the three sounds that were loaded side
// by side.
TEST_F(SoundObjects, LoadAfterTheDeviceReleaseMakesANewOne) {
    SoundObject* first = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(first, nullptr);
    SoundFree(kWindow, first);
    SoundObject* second = SoundLoad(kWindow, pcmPath.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CountCalls(AudioCall::CreateDevice), 2u);
    SoundFree(kWindow, second);
}

}  // namespace
