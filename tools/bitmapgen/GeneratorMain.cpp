#include "tools/bitmapgen/GeneratorMain.h"

#include <cstdio>
#include <cstring>

#include "tools/bitmapgen/Fonts.h"

#ifndef GAUGES_FONT_DIR
#define GAUGES_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif

namespace {

void Usage(FILE* out, const char* program) {
    std::fprintf(out,
                 "usage: %s [--fonts DIR] [--preview DIR] BITMAPS_DIR\n"
                 "\n"
                 "Draws every bitmap of the gauge and writes them, as 8-bit bitmaps with their\n"
                 "own colour tables, under BITMAPS_DIR. --preview also writes each as a PNG into\n"
                 "DIR; --fonts names the folder of the Liberation 2 fonts (default %s).\n",
                 program, GAUGES_FONT_DIR);
}

}  // namespace

int RunGenerator(int argc, char** argv, const char* gaugeFolderName,
                 const std::function<Result<std::vector<BitmapPlan>>()>& plan) {
    const char* program = argv[0];
    std::string fonts = GAUGES_FONT_DIR, preview, output;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout, program);
            return 0;
        } else if (std::strcmp(argv[i], "--fonts") == 0 && hasValue) {
            fonts = argv[++i];
        } else if (std::strcmp(argv[i], "--preview") == 0 && hasValue) {
            preview = argv[++i];
        } else if (argv[i][0] != '-' && output.empty()) {
            output = argv[i];
        } else {
            Usage(stderr, program);
            return 2;
        }
    }
    if (output.empty()) {
        Usage(stderr, program);
        return 2;
    }
    if (Status loaded = LoadFonts(fonts); !loaded) {
        std::fprintf(stderr, "%s: %s\n", program, loaded.message().c_str());
        return 1;
    }
    Result<std::vector<BitmapPlan>> plans = plan();
    if (!plans) {
        std::fprintf(stderr, "%s: %s\n", program, plans.message().c_str());
        return 1;
    }
    const std::string gaugeFolder = output + "/" + gaugeFolderName;
    const std::string previewFolder = preview.empty() ? preview : preview + "/" + gaugeFolderName;
    if (Status written = WriteBitmaps(*plans, gaugeFolder, previewFolder); !written) {
        std::fprintf(stderr, "%s: %s\n", program, written.message().c_str());
        return 1;
    }
    std::printf("%s: %zu bitmaps written under %s\n", program, plans->size(), gaugeFolder.c_str());
    return 0;
}
