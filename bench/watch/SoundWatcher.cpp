/*
 * Drains the platform's audio recording into the soundtrack and the log. The constructor clears
 * the recording, so only later events count; Look copies it, clears it and handles the events in
 * their order, naming each sound by its samples.
 */
#include "bench/watch/SoundWatcher.h"

#include "platform/posix/PlatformControl.h"

namespace bench {

SoundWatcher::SoundWatcher(host::SoundCatalogue catalogue) : catalogue_(std::move(catalogue)) {
    platform::ClearAudioRecording();
}

void SoundWatcher::Look(const std::string& gauge, uint64_t frame, EventLog& log) {
    // Taken and forgotten, so that each look copies only what is new and the
    // recorder does not grow with the flight.
    const std::vector<platform::AudioEvent> events = platform::RecordedAudioEvents();
    if (events.empty()) return;
    platform::ClearAudioRecording();
    for (const platform::AudioEvent& event : events) {
        const std::vector<uint8_t> noSamples;
        // An event may carry no samples; the empty vector is a named local so that this reference
        // stays valid through the loop body.
        const std::vector<uint8_t>& samples = event.samples != nullptr ? *event.samples : noSamples;
        std::string name = catalogue_.NameOf(samples);
        // A sound the catalogue cannot name goes by its buffer, such as "buffer 3".
        if (name.empty()) name = "buffer " + std::to_string(event.buffer);
        const std::string callout = host::CalloutOf(name);
        const char* detail = "stop";
        if (event.kind == platform::AudioEventKind::Stop) {
            if (!soundtrack_.Stop(event.buffer, event.timeSeconds)) continue;  // it had ended already
        } else {
            const PcmFormat format{event.format.channels, event.format.samplesPerSecond, event.format.bitsPerSample};
            soundtrack_.Start(event.buffer, event.timeSeconds, format, samples, event.looping);
            detail = event.kind == platform::AudioEventKind::Start ? "start" : "restart";
            ++starts_;
        }
        // The time is the event's own, not that of the look. A callout row names the callout and
        // moves the sound's name into the detail, as "<name> start"; other rows carry the name
        // itself and a bare "start".
        log.Add(LogRow{event.timeSeconds, frame, gauge, callout.empty() ? "sound" : "callout",
                       callout.empty() ? name : callout, callout.empty() ? detail : name + " " + detail});
    }
}

}  // namespace bench
