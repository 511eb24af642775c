// Every panel file the tests hold, edited at random (seeded moves and
// sizes), written and read again: the lines read back are the edits, and
// the text outside the edited numbers is the file's, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "bench/panel/PanelEdits.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

const fs::path kSource = SOURCE_DIR;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The panel files of the tests and the package, which must all read, and
// the panel reader's fuzz seeds, some of which are refusals.
std::vector<fs::path> PanelFiles(const fs::path& folder, bool cfgOnly) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / folder)) {
        if (entry.is_regular_file() && (!cfgOnly || entry.path().extension() == ".cfg")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

using LineKey = std::pair<size_t, std::string>;  // window, key

// The text with each number of the edited lines written as '#', and the
// numbers a line gained or lost against the other text (`otherCount`
// numbers there) as one '#' after its y.
std::string Masked(const std::string& text, const PanelFile& file, const std::map<LineKey, size_t>& otherCount) {
    std::vector<TextSpan> masks;
    for (size_t window = 0; window < file.windows.size(); ++window) {
        for (const PanelGaugeLine& line : file.windows[window].gauges) {
            const auto other = otherCount.find({window, line.key});
            if (other == otherCount.end()) continue;
            const std::vector<TextSpan>& numbers = line.numbers;
            if (numbers.size() == other->second) {
                masks.insert(masks.end(), numbers.begin(), numbers.end());
                continue;
            }
            masks.insert(masks.end(), numbers.begin(), numbers.begin() + 2);
            const size_t afterY = numbers[1].offset + numbers[1].length;
            masks.push_back(TextSpan{afterY, numbers.back().offset + numbers.back().length - afterY});
        }
    }
    std::sort(masks.begin(), masks.end(), [](const TextSpan& a, const TextSpan& b) { return a.offset < b.offset; });
    std::string masked;
    size_t kept = 0;
    for (const TextSpan& mask : masks) {
        masked.append(text, kept, mask.offset - kept);
        masked += '#';
        kept = mask.offset + mask.length;
    }
    return masked + text.substr(kept);
}

size_t NumberCount(const PanelGaugeLine& line) {
    return 2 + (line.size ? 1 : 0) + (line.size && line.size->height ? 1 : 0);
}

bool SameNumbers(const PanelGaugeLine& a, const PanelGaugeLine& b) {
    const auto size = [](const PanelGaugeLine& l) {
        return l.size ? std::make_pair(l.size->width, l.size->height.value_or(-1)) : std::make_pair(-1, -1);
    };
    return a.position.x == b.position.x && a.position.y == b.position.y && size(a) == size(b);
}

// One seeded round: moves and sizes at random through the model, then the
// written text read back and compared.
void RoundTrip(const std::string& name, const std::string& text, unsigned seed) {
    SCOPED_TRACE(name + ", seed " + std::to_string(seed));
    Result<PanelEdits> edits = PanelEdits::Read(text, name);
    ASSERT_TRUE(edits.ok());
    const PanelFile read = edits->panel();
    WindowGaugeLines expected = GaugeLinesOf(read);
    std::mt19937 random(seed);
    const auto pick = [&random](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (int edit = 0; edit < 12; ++edit) {
        const size_t window = static_cast<size_t>(pick(0, static_cast<int32_t>(expected.size()) - 1));
        if (expected[window].empty()) continue;
        PanelGaugeLine& line = expected[window][static_cast<size_t>(pick(0, static_cast<int32_t>(expected[window].size()) - 1))];
        if (pick(0, 2) == 0) {
            line.size = GaugeLineSize{pick(1, 2000), pick(1, 2000)};
            ASSERT_TRUE(edits->Resize({window, line.key}, {line.size->width, *line.size->height}).ok());
        } else {
            line.position = {pick(-500, 3000), pick(-500, 3000)};
            ASSERT_TRUE(edits->Move({window, line.key}, line.position).ok());
        }
    }

    Result<PanelFile> reread = ParsePanelFile(edits->text(), name);
    ASSERT_TRUE(reread.ok()) << reread.message();
    ASSERT_EQ(reread->windows.size(), read.windows.size());
    std::map<LineKey, size_t> numbersRead;     // each edited line: how many numbers it had
    std::map<LineKey, size_t> numbersWritten;  // and has
    for (size_t window = 0; window < read.windows.size(); ++window) {
        const std::vector<PanelGaugeLine>& now = reread->windows[window].gauges;
        ASSERT_EQ(now.size(), expected[window].size());
        for (size_t i = 0; i < now.size(); ++i) {
            const PanelGaugeLine& want = expected[window][i];
            EXPECT_EQ(now[i].key, want.key);
            EXPECT_EQ(now[i].module, want.module);
            EXPECT_EQ(now[i].gaugeName, want.gaugeName);
            EXPECT_TRUE(SameNumbers(now[i], want)) << want.key << " reads back as written";
            if (!SameNumbers(want, read.windows[window].gauges[i])) {
                numbersRead[{window, want.key}] = NumberCount(read.windows[window].gauges[i]);
                numbersWritten[{window, want.key}] = NumberCount(want);
            }
        }
    }
    EXPECT_EQ(Masked(edits->text(), *reread, numbersRead), Masked(text, read, numbersWritten));

    while (edits->canUndo()) ASSERT_TRUE(edits->Undo().ok());
    EXPECT_EQ(edits->text(), text) << "every edit undone: the bytes as read";
}

TEST(PanelRoundTrip, EveryPanelFileKeepsItsBytesAndReadsBackAsEdited) {
    std::vector<fs::path> files = PanelFiles("tests", true);
    const std::vector<fs::path> packaged = PanelFiles("packaging", true);
    files.insert(files.end(), packaged.begin(), packaged.end());
    const size_t mustRead = files.size();
    const std::vector<fs::path> seeds = PanelFiles("fuzz/bench/corpus/panel_file", false);
    files.insert(files.end(), seeds.begin(), seeds.end());
    ASSERT_GE(mustRead, 3u) << "the package's two panels and the tests' own";

    size_t tripped = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = fs::relative(files[i], kSource).string();
        const std::string text = ReadWhole(files[i]);
        if (!PanelEdits::Read(text, name).ok()) {
            EXPECT_GE(i, mustRead) << name << " does not read";
            continue;
        }
        for (unsigned seed = 1; seed <= 20; ++seed) RoundTrip(name, text, seed);
        ++tripped;
    }
    EXPECT_GT(tripped, mustRead) << "fuzz seeds that read are edited too";
}

}  // namespace
