// The C library's memory and string functions the module's code calls
// (memcpy, memset, memchr, strnlen), and the compiler too, for copies and
// clears of records it does not write inline (memcpy, memset). Compiled so
// that the compiler does not turn these loops back into calls of themselves
// (platform/CMakeLists.txt).
#include <cstddef>

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t bytes) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t i = 0; i < bytes; ++i) to[i] = from[i];
    return destination;
}

void* memset(void* destination, int value, std::size_t bytes) {
    auto* to = static_cast<unsigned char*>(destination);
    for (std::size_t i = 0; i < bytes; ++i) to[i] = static_cast<unsigned char>(value);
    return destination;
}

void* memchr(const void* block, int value, std::size_t bytes) {
    const auto* at = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; ++i) {
        if (at[i] == static_cast<unsigned char>(value)) return const_cast<unsigned char*>(at + i);
    }
    return nullptr;
}

std::size_t strnlen(const char* text, std::size_t most) {
    std::size_t length = 0;
    while (length < most && text[length] != '\0') ++length;
    return length;
}

}  // extern "C"
