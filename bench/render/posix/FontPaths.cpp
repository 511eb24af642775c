/*
 * Lists two fixed system locations of Liberation Sans, in the order they are tried, and the
 * package that supplies it.
 */
#include "bench/render/TextRenderer.h"

namespace bench {

std::vector<std::string> DefaultFontPaths() {
    return {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    };
}

const char* const kFontRemedy = "install fonts-liberation2";

}  // namespace bench
