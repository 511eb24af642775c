// An aircraft's panel as gaugebench draws it, against a golden image: a
// panel folder written here, its file read and laid out as `--panel` does.
// The main window stretches its background bitmap; on it, two of the
// simulator's own gauges stand as placeholders (one at its line's size,
// labelled with its module and gauge names on two lines, one as a marker)
// and the ADI is cut by the window's right and bottom edges. The radio
// stack's window has no bitmap, so it shows its outline with its title in
// the strip above it, and the stack drawn at half size inside. The third
// window is its bitmap alone, drawn at the bitmap's size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/panel/Panel.h"
#include "bench/panel/PanelLayout.h"
#include "frame/HostIds.h"
#include "host/SimulatorStart.h"
#include "platform/posix/PlatformControl.h"
#include "tests/bench/BmpFixture.h"
#include "tests/bench/GoldenImage.h"

namespace fs = std::filesystem;
using namespace bench;
using namespace frame;
using namespace host;

namespace {

constexpr const char* kPanelFile =
    "[Window Titles]\r\n"
    "Window00=Main panel\r\n"
    "Window01=Radio stack\r\n"
    "Window02=Placard\r\n"
    "\r\n"
    "[Window00]\r\n"
    "size_mm=360,240\r\n"
    "file=Golden_Main.bmp\r\n"
    "position=0\r\n"
    "gauge00=Stock_Gauges!Altimeter, 12, 16, 100, 100\r\n"
    "gauge01=Stock_Clock, 40, 150\r\n"
    "gauge02=Vrex_Blue_ADI, 140, 30\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=249,640\r\n"
    "position=2\r\n"
    "gauge00=qv737_Radio, 10, 24, 229, 612\r\n"
    "\r\n"
    "[Window02]\r\n"
    "file=Golden_Main.bmp\r\n";

// The main window's bitmap, small so that the stretch shows: a darkening
// face, a light frame and a diagonal stripe every 12 pixels.
Canvas MainPanelBitmap() {
    constexpr int32_t kWidth = 90;
    constexpr int32_t kHeight = 60;
    Canvas bitmap(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool frame = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
            const bool stripe = (x + y) % 12 < 2;
            const uint8_t shade = static_cast<uint8_t>(100 - 50 * y / kHeight);
            bitmap.at(x, y) = frame    ? Rgba{190, 180, 150, 255}
                              : stripe ? Rgba{static_cast<uint8_t>(shade + 40), static_cast<uint8_t>(shade + 30), shade, 255}
                                       : Rgba{shade, static_cast<uint8_t>(shade + 8), static_cast<uint8_t>(shade + 20), 255};
        }
    }
    return bitmap;
}

TEST(PanelGolden, AScaledPanelOnItsBitmapAmongPlaceholders) {
    const fs::path folder = fs::path(RUN_TEST_DIR) / "golden-panel";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "panel.cfg", std::ios::binary) << kPanelFile;
    ASSERT_TRUE(WriteBmp24(folder / "golden_main.bmp", MainPanelBitmap()).ok());

    Result<PanelLayout> layout = LayOutPanel((folder / "panel.cfg").string(), GAUGES_DIR, "tan", "blue");
    ASSERT_TRUE(layout.ok()) << layout.message();
    ASSERT_EQ(layout->placeholders.size(), 2u);
    ASSERT_EQ(layout->faces.size(), 3u);
    ASSERT_GT(layout->faces[0].background.width(), 0) << "the bitmap named in another case is found";
    ASSERT_EQ(layout->faces[2].area.width, 90) << "the picture alone at its bitmap's size";

    std::filesystem::current_path(GAUGES_DIR);
    platform::SetMessageBoxEcho(false);
    platform::SetAudioOutput(platform::AudioOutputKind::None);
    platform::SetSharedMemoryNamespace("bench-panel-golden-" + std::to_string(getpid()) + "-");
    Result<std::unique_ptr<TextRenderer>> font = TextRenderer::Open(DefaultFontPaths());
    ASSERT_TRUE(font.ok()) << font.message();

    PanelHost host;
    StartAsTheSimulator(host);
    host.variables().SetDouble(hostvar::kPitchDegrees, 5);
    host.variables().SetDouble(hostvar::kBankDegrees, 15);
    Panel panel(host);
    panel.Furnish(*layout);
    const Status started = panel.LoadAndStart(layout->gauges);
    // Killed, the ADI closes its shared block, and the block goes with it.
    struct KillAtEnd {
        Panel& panel;
        ~KillAtEnd() { EXPECT_TRUE(panel.Kill().ok()); }
    } killAtEnd{panel};
    ASSERT_TRUE(started.ok()) << started.message();
    // Past the first element update, so every window and flag is settled.
    for (int frame = 0; frame < 6; ++frame) {
        for (const Panel::Gauge& gauge : panel.gauges()) ASSERT_TRUE(host.Frame(gauge.id).ok());
    }

    Canvas canvas(panel.size().width, panel.size().height);
    panel.Render(canvas, **font);
    EXPECT_TRUE(MatchesGolden(canvas, "panel-scaled-on-bitmap-with-placeholders"));
}

}  // namespace
