#pragma once
// Names the sounds the gauges start: the recorder hands over a buffer's
// bytes, not its file, so a host knows each file of the Sound folder by
// its sample data and looks the bytes up.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

// The bytes of a RIFF WAVE file's "data" chunk, or nothing when the file is
// not one. Sizes are checked before every read.
bool ReadWaveData(const std::vector<uint8_t>& file, std::vector<uint8_t>& data);

class SoundCatalogue {
public:
    // Reads every .wav file of `folder`; unreadable files are left out.
    static SoundCatalogue FromFolder(const std::string& folder);

    void Add(const std::string& name, const std::vector<uint8_t>& data);
    // The file whose samples these are, or "" when none is.
    std::string NameOf(const std::vector<uint8_t>& data) const;

private:
    std::multimap<uint64_t, std::pair<std::vector<uint8_t>, std::string>> names_;  // by hash
};

// The words of one of the ADI's callout files (frame/AdiSoundFiles.h:
// "qv1000.wav" says "1000", "qvMIN.wav" "minimums"), or "" for a file that
// is no callout.
std::string CalloutOf(const std::string& fileName);

}  // namespace host
