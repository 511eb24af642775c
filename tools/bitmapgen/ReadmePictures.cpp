// readme_pictures GAUGES_DIR OUTPUT_DIR
// Renders each built gauge module, in each skin, at 1:1 as the bench draws
// it, in a steady state a pilot would recognise: the radio tuned with one
// lamp lit, the ADI in a gentle climbing turn on the localizer and glide
// slope. Writes one PNG per module for the README.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/output/PngFile.h"
#include "bench/panel/GaugesFolder.h"
#include "bench/render/GaugeRenderer.h"
#include "frame/HostIds.h"
#include "host/HostPlatform.h"
#include "host/PanelHost.h"
#include "platform/posix/PlatformControl.h"

using namespace bench;
using namespace frame;

namespace {

struct Shot {
    const char* skinFolder;  // the radio stack's skin, or "" for a module of the gauges folder itself
    const char* module;
    void (*state)(host::VariableStore& variables);
};

void RadioState(host::VariableStore& variables) {
    using namespace hostvar;
    variables.SetInt(kCommMegahertzBcd, 0x1830);    // 118.30
    variables.SetInt(kNav1MegahertzBcd, 0x0930);    // 109.30
    variables.SetInt(kNav2MegahertzBcd, 0x1390);    // 113.90
    variables.SetInt(kAdfKilohertzBcd, 0x0414);     // 414
    variables.SetInt(kTransponderCodeBcd, 0x2000);  // 2000
    variables.SetDouble(kNav1IdentLamp, 1);
}

void AdiState(host::VariableStore& variables) {
    using namespace hostvar;
    variables.SetDouble(kPitchDegrees, -4);  // nose up
    variables.SetDouble(kBankDegrees, 12);
    variables.SetDouble(kLocalizerDeviation, -30);
    variables.SetDouble(kGlideSlopeDeviation, 25);
    variables.SetDouble(kBallPosition, 10);
    variables.SetDouble(kTurnRate, 120);
    variables.SetDouble(kAirspeedKnots, 145);
    variables.SetDouble(kTargetSpeedKnots, 140);
    variables.SetDouble(kGlideSlopeSignal, 1);
    variables.SetInt(kNavSignal, 1);
    variables.SetDouble(kAltitudeMetres, 900);
}

constexpr Shot kShots[] = {
    {"tan", kRadioModule, RadioState},
    {"grey", kRadioModule, RadioState},
    {"", kBlueAdiModule, AdiState},
    {"", kGreyAdiModule, AdiState},
};
constexpr int kFrames = 36;  // past the ADI's start-up and a few element updates

int Fail(const std::string& message) {
    std::fprintf(stderr, "readme_pictures: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: readme_pictures GAUGES_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::string gauges = argv[1], output = argv[2];
    // No sounds are wanted, and the ADI's shared block must not meet a panel's.
    platform::SetAudioOutput(platform::AudioOutputKind::None);
    host::SetUpHostPlatform(host::HostPlatform{"readme-pictures-", nullptr, false});

    Result<std::unique_ptr<TextRenderer>> text = TextRenderer::Open(DefaultFontPaths());
    if (!text) return Fail(text.message());
    for (const Shot& shot : kShots) {
        host::PanelHost host;
        const std::string skin = shot.skinFolder;
        const std::string folder = skin.empty() ? gauges : gauges + "/" + skin;
        Result<host::GaugeId> gauge = host.Load(folder + "/" + shot.module + kModuleSuffix);
        if (!gauge) return Fail(gauge.message());
        shot.state(host.variables());
        if (Status started = host.Start(*gauge); !started) return Fail(started.message());
        for (int frame = 0; frame < kFrames; ++frame) {
            if (Status ran = host.Frame(*gauge); !ran) return Fail(ran.message());
        }
        const Size size = GaugeSize(host.gauge(*gauge));
        Canvas canvas(size.width, size.height);
        DrawGauge(canvas, 0, 0, host.gauge(*gauge), **text);
        // qv737_Radio_tan.png, Vrex_Blue_ADI.png
        const std::string path = output + "/" + shot.module + (skin.empty() ? "" : "_" + skin) + ".png";
        if (Status written = WritePng(path, canvas); !written) return Fail(written.message());
        if (Status killed = host.Kill(*gauge); !killed) return Fail(killed.message());
        std::printf("readme_pictures: %s\n", path.c_str());
    }
    return 0;
}
