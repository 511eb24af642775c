#pragma once
// Builds the small WAVE files the reader tests need, byte by byte, including
// the malformed ones: every size can be declared apart from what is written.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/LittleEndian.h"

namespace wavtest {

using Bytes = std::vector<uint8_t>;

inline void PutId(Bytes& out, const char* id) {
    // Byte by byte: mingw's GCC 12 at -O3 takes a four-byte insert into an
    // empty vector for an overflow (-Wstringop-overflow), falsely.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}
inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
inline Bytes operator+(Bytes first, const Bytes& second) {
    Append(first, second);
    return first;
}

// A chunk: id, declared size, payload, and the pad byte of an odd payload.
inline Bytes Chunk(const char* id, const Bytes& payload, int64_t declaredSize = -1, bool pad = true) {
    Bytes out;
    PutId(out, id);
    base::AppendU32(out, declaredSize >= 0 ? static_cast<uint32_t>(declaredSize) : static_cast<uint32_t>(payload.size()));
    Append(out, payload);
    if (pad && payload.size() % 2 == 1) out.push_back(0);
    return out;
}

// The 16-byte common format header.
inline Bytes FormatHeader(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes out;
    const uint16_t blockAlign = static_cast<uint16_t>(channels * ((bits + 7) / 8));
    base::AppendU16(out, tag);
    base::AppendU16(out, channels);
    base::AppendU32(out, rate);
    base::AppendU32(out, rate * blockAlign);
    base::AppendU16(out, blockAlign);
    base::AppendU16(out, bits);
    return out;
}

inline Bytes PcmFormat(uint16_t channels = 1, uint32_t rate = 22050, uint16_t bits = 16) {
    return Chunk("fmt ", FormatHeader(1, channels, rate, bits));
}

// A format of another tag with `extra` extra bytes (0x40, 0x41, ...).
inline Bytes ExtraFormat(uint16_t tag, uint16_t extraCount, size_t extraPresent) {
    Bytes payload = FormatHeader(tag, 1, 22050, 4);
    base::AppendU16(payload, extraCount);
    for (size_t i = 0; i < extraPresent; ++i) payload.push_back(static_cast<uint8_t>(0x40 + i));
    return Chunk("fmt ", payload);
}

// Sample bytes 0, 1, 2, ... wrapping at 251, so that a shifted copy shows.
inline Bytes Samples(size_t count) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(i % 251);
    return out;
}

inline Bytes DataChunk(size_t count) { return Chunk("data", Samples(count)); }

// RIFF WAVE around the chunks; the declared size is the true one unless given.
inline Bytes Riff(const std::vector<Bytes>& chunks, int64_t declaredSize = -1, const char* form = "WAVE",
                  const char* id = "RIFF") {
    Bytes body;
    PutId(body, form);
    for (const Bytes& chunk : chunks) Append(body, chunk);
    return Chunk(id, body, declaredSize, false);
}

// As a writer makes it that forgot its LIST chunk in the RIFF size: "fmt ",
// a LIST INFO chunk, then "data", under a RIFF size that counts "WAVE",
// "fmt " and "data" only. The data chunk ends past the RIFF size, inside the
// file; with fewer sample bytes than the LIST chunk holds, its header too.
inline Bytes ListLeftOutOfRiffSize(const Bytes& formatChunk, size_t sampleBytes) {
    const Bytes list = Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 4, 0, 0, 0, 't', 'e', 'n', 0});
    const Bytes data = DataChunk(sampleBytes);
    return Riff({formatChunk, list, data}, static_cast<int64_t>(4 + formatChunk.size() + data.size()));
}

inline Bytes Truncated(Bytes bytes, size_t keep) {
    bytes.resize(keep < bytes.size() ? keep : bytes.size());
    return bytes;
}

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace wavtest
