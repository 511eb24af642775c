#pragma once
// The bench's cockpit panel: gauges loaded into one host, each placed at a
// panel pixel, drawn together and clicked in panel pixels.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/render/Canvas.h"
#include "bench/render/PanelPicture.h"
#include "bench/render/TextRenderer.h"
#include "host/PanelHost.h"

struct GaugePlacement {
    std::string label;       // how the log and messages name it: "radio", "adi"
    std::string modulePath;
    int32_t x;
    int32_t y;
};

// Both gauges side by side, the radio stack at (0, 0) and the ADI right of
// it at (470, 0), from a folder laid out as the build lays out <build>/gauges.
std::vector<GaugePlacement> StandardPanel(const std::string& gaugesFolder, const std::string& radioSkin,
                                          const std::string& adiSkin);
// Makes the gauges folder the working directory, as the simulator works in
// its own: the gauges open their sounds as .\Sound\<name>.wav against it.
// Warns when the folder has no Sound folder.
Status WorkInGaugesFolder(const std::string& gaugesFolder);
// "tan" or "grey"; "blue" or "grey".
bool IsRadioSkin(const std::string& skin);
bool IsAdiSkin(const std::string& skin);

constexpr Rgba kPanelColour{38, 40, 42, 255};

class Panel {
public:
    explicit Panel(PanelHost& host) : host_(host) {}

    // Loads every module; the first that cannot be loaded ends the load.
    Status Load(const std::vector<GaugePlacement>& placements);
    // Installs and initializes one gauge; fails on its first fault, such as
    // a bitmap that its module lacks.
    Status Start(size_t gauge);
    // Both, for every gauge.
    Status LoadAndStart(const std::vector<GaugePlacement>& placements);

    struct Gauge {
        GaugePlacement placement;
        GaugeId id;
        Size size;
        bool running;  // started and not yet killed
    };
    const std::vector<Gauge>& gauges() const { return gauges_; }

    // Kills every gauge that was started and is not killed yet, so that each
    // frees its sounds and closes its shared block. The first fault is
    // returned, every gauge is killed all the same.
    Status Kill(const std::function<void(const Gauge&)>& afterEach = {});

    // The smallest panel that holds every gauge.
    Size size() const;

    // The gauge under a panel pixel and the pixel in its own coordinates.
    struct Hit {
        size_t gauge;
        int32_t x;
        int32_t y;
    };
    std::optional<Hit> GaugeAt(int32_t x, int32_t y) const;

    // The panel colour and every gauge at its place, all of `canvas`. What
    // did not change since the last render is not drawn again but copied
    // from the picture the panel keeps (see PanelPicture).
    void Render(Canvas& canvas, TextRenderer& text) const;

private:
    PanelHost& host_;
    std::vector<Gauge> gauges_;
    // What a render keeps for the next; a render changes no state of the panel itself.
    mutable PanelPicture picture_;
    mutable std::vector<PanelPicture::Placed> placed_;
};
