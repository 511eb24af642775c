/*
 * Recognises a sound by its sample bytes. FromFolder runs each .wav file through ReadWaveData and
 * adds the data chunk under its hash; NameOf hashes the bytes it gets and compares them with the
 * entries of that hash. CalloutOf works apart from the catalogue, on file names and two parallel
 * tables.
 */
#include "host/SoundCatalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/LittleEndian.h"
#include "frame/AdiSoundFiles.h"


namespace host {

namespace {

// The caller must make sure that four bytes exist from `at`.
bool TagAt(const std::vector<uint8_t>& bytes, size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// FNV-1a over the bytes.
uint64_t Hash(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

}  // namespace

bool ReadWaveData(const std::vector<uint8_t>& file, std::vector<uint8_t>& data) {
    constexpr size_t kRiffHeaderBytes = 12;
    constexpr size_t kChunkHeaderBytes = 8;
    if (file.size() < kRiffHeaderBytes || !TagAt(file, 0, "RIFF") || !TagAt(file, 8, "WAVE")) return false;
    // `at` must not pass the file's end, or this unsigned subtraction would wrap.
    for (size_t at = kRiffHeaderBytes; file.size() - at >= kChunkHeaderBytes;) {
        const size_t bytes = base::ReadU32(file.data() + at + 4);
        const size_t body = at + kChunkHeaderBytes;
        // Comparing with the bytes that remain rejects a chunk that claims more than the file
        // holds.
        if (bytes > file.size() - body) return false;
        if (TagAt(file, at, "data")) {
            data.assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                        file.begin() + static_cast<std::ptrdiff_t>(body + bytes));
            return true;
        }
        // Chunks are padded to an even length.
        at = body + bytes + (bytes & 1);
        // A last chunk of odd length may lack its pad byte: 3 bytes at body 20 put `at` at 24 in a
        // file of 23.
        if (at > file.size()) return false;
    }
    return false;
}

SoundCatalogue SoundCatalogue::FromFolder(const std::string& folder) {
    SoundCatalogue catalogue;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty catalogue instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (extension != ".wav") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<uint8_t> data;
        if (ReadWaveData(bytes, data)) catalogue.Add(entry.path().filename().string(), data);
    }
    return catalogue;
}

void SoundCatalogue::Add(const std::string& name, const std::vector<uint8_t>& data) {
    // Files with equal data are all kept, and NameOf returns the one added first.
    names_.emplace(Hash(data), std::make_pair(data, name));
}

std::string SoundCatalogue::NameOf(const std::vector<uint8_t>& data) const {
    const auto [first, last] = names_.equal_range(Hash(data));
    for (auto it = first; it != last; ++it) {
        // Different samples can share a hash, so the bytes decide.
        if (it->second.first == data) return it->second.second;
    }
    return "";
}

std::string CalloutOf(const std::string& fileName) {
    for (size_t i = 0; i < std::size(frame::kCalloutWords); ++i) {
        const std::string path = frame::kAdiSoundPaths[i];
        // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole path is
        // compared. Case matters.
        if (path.substr(path.rfind('\\') + 1) == fileName) return frame::kCalloutWords[i];
    }
    return "";
}

}  // namespace host
