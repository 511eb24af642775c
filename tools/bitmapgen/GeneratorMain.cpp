/*
 * Runs a generator from its command line to the written bitmaps: arguments, fonts, manifest, the
 * caller's plan, then output. Each step needs the one before it, and the first failure is printed
 * to stderr and ends the run. The status is 0 for success or help, 1 for a step that failed and 2
 * for a wrong command line.
 */
#include "tools/bitmapgen/GeneratorMain.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/bitmapgen/Fonts.h"

#ifndef GAUGES_FONT_DIR
// Used only when the build does not define the folder itself.
#define GAUGES_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif

namespace bitmapgen {

namespace {

void Usage(FILE* out, const char* program) {
    std::fprintf(out,
                 "usage: %s [--fonts DIR] [--preview DIR] MANIFEST\n"
                 "\n"
                 "Draws every bitmap the gauge's MANIFEST lists and writes them, as 8-bit bitmaps\n"
                 "with their own colour tables, into the manifest's folder. --preview also writes\n"
                 "each as a PNG under DIR; --fonts names the folder of the Liberation 2 fonts\n"
                 "(default %s).\n",
                 program, GAUGES_FONT_DIR);
}

}  // namespace

int RunGenerator(int argc, char** argv,
                 const std::function<Result<std::vector<BitmapPlan>>(const bitmaps::BitmapManifest&)>& plan) {
    const char* program = argv[0];
    std::string fonts = GAUGES_FONT_DIR, preview, manifestPath;
    for (int i = 1; i < argc; ++i) {
        // An option given last has no value; it then matches none of the option branches, and its
        // leading dash sends it to the usage error.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout, program);
            return 0;
        } else if (std::strcmp(argv[i], "--fonts") == 0 && hasValue) {
            fonts = argv[++i];
        } else if (std::strcmp(argv[i], "--preview") == 0 && hasValue) {
            preview = argv[++i];
        } else if (argv[i][0] != '-' && manifestPath.empty()) {
            // Only the first plain argument is the manifest; a second one is a usage error.
            manifestPath = argv[i];
        } else {
            Usage(stderr, program);
            return 2;
        }
    }
    if (manifestPath.empty()) {
        Usage(stderr, program);
        return 2;
    }
    // Comes before any drawing, because text painted without loaded faces would have no font to
    // use.
    if (Status loaded = LoadFonts(fonts); !loaded) {
        std::fprintf(stderr, "%s: %s\n", program, loaded.message().c_str());
        return 1;
    }
    Result<bitmaps::BitmapManifest> manifest = bitmaps::ReadBitmapManifest(manifestPath);
    if (!manifest) {
        std::fprintf(stderr, "%s: %s\n", program, manifest.message().c_str());
        return 1;
    }
    Result<std::vector<BitmapPlan>> plans = plan(*manifest);
    if (!plans) {
        std::fprintf(stderr, "%s: %s\n", program, plans.message().c_str());
        return 1;
    }
    // Made absolute first, because a bare file name has an empty parent path and would give
    // neither a folder to write to nor a name for the preview.
    const std::filesystem::path folder = std::filesystem::absolute(manifestPath).parent_path();
    const std::string gaugeFolder = folder.string();
    // Previews go into a subfolder named after the manifest's folder: "out" with
    // /work/radio/list.txt gives out/radio. An empty string stays empty, which turns previews off.
    const std::string previewFolder = preview.empty() ? preview : preview + "/" + folder.filename().string();
    if (Status written = WriteBitmaps(*plans, gaugeFolder, previewFolder); !written) {
        std::fprintf(stderr, "%s: %s\n", program, written.message().c_str());
        return 1;
    }
    std::printf("%s: %zu bitmaps written under %s\n", program, plans->size(), gaugeFolder.c_str());
    return 0;
}

}  // namespace bitmapgen
