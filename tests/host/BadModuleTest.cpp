// Modules the host must refuse, each with one message that names the module
// and the fault, and never a crash.
#include <gtest/gtest.h>

#include "host/PanelHost.h"
#include "tests/TestModules.h"

using namespace frame;
using namespace host;

namespace {

// The variant picks the module to load and also names the test. The fault is a part of the message
// that must appear, not the whole text.
struct BadModule {
    const char* variant;
    const char* fault;
};

// Found by gtest through the argument's namespace, so a failing case prints its variant instead of
// the raw bytes of the struct.
void PrintTo(const BadModule& module, std::ostream* out) { *out << module.variant; }

class RefusedAtLoad : public ::testing::TestWithParam<BadModule> {};

// Looks for the path and the fault separately, so the wording around them may change without
// breaking the test.
TEST_P(RefusedAtLoad, WithAMessageNamingModuleAndFault) {
    PanelHost host;
    const std::string path = TestModulePath(GetParam().variant);
    Result<GaugeId> loaded = host.Load(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.message().find(path), std::string::npos) << loaded.message();
    EXPECT_NE(loaded.message().find(GetParam().fault), std::string::npos) << loaded.message();
}

// The last argument turns the variant into the test's name, so variants must be unique and use
// only letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Modules, RefusedAtLoad,
                         ::testing::Values(BadModule{"no_linkage", "exports no 'Linkage'"},
                                           BadModule{"wrong_module_id", "moduleId is 18, expected 19"},
                                           BadModule{"wrong_version", "version is 600, expected 610"},
                                           BadModule{"unknown_kind", "unknown kind 3"},
                                           BadModule{"cycle", "cycle"},
                                           BadModule{"does_not_exist", "cannot load module"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.variant); });

// This module loads without error, because its mouse list is refused only at install. The message
// then names the gauge.
TEST(RefusedAtRun, UnbalancedMouseListFailsInstall) {
    PanelHost host;
    Result<GaugeId> gauge = host.Load(TestModulePath("unbalanced_mouse"));
    ASSERT_TRUE(gauge.ok()) << gauge.message();
    Status installed = host.Install(*gauge);
    ASSERT_FALSE(installed.ok());
    EXPECT_NE(installed.message().find("unbalanced mouse list"), std::string::npos) << installed.message();
    EXPECT_NE(installed.message().find("test_gauge"), std::string::npos) << installed.message();
    // In a well-formed gauge this point hits the upper left quadrant, so null here means that no
    // part of the refused list was kept.
    EXPECT_EQ(host.AreaAt(*gauge, 70, 360), nullptr) << "a refused list takes no clicks";
}

// Loading succeeds here too. The bitmap is missed at install, and the message gives its resource
// id in hex.
TEST(RefusedAtRun, MissingBitmapFailsInstall) {
    PanelHost host;
    Result<GaugeId> gauge = host.Load(TestModulePath("missing_bitmap"));
    ASSERT_TRUE(gauge.ok()) << gauge.message();
    Status installed = host.Install(*gauge);
    ASSERT_FALSE(installed.ok());
    EXPECT_NE(installed.message().find("bitmap 0x3000 is missing"), std::string::npos) << installed.message();
}

TEST(RefusedAtRun, TextWrittenPastItsBufferIsCaught) {
    PanelHost host;
    Result<GaugeId> gauge = host.Load(TestModulePath("text_overrun"));
    ASSERT_TRUE(gauge.ok()) << gauge.message();
    ASSERT_TRUE(host.Start(*gauge).ok());
    // The first two frames must pass, since text is written only in the element update of the
    // third frame. The overrun can't be seen before then.
    ASSERT_TRUE(host.Frame(*gauge).ok());
    ASSERT_TRUE(host.Frame(*gauge).ok());
    Status third = host.Frame(*gauge);
    ASSERT_FALSE(third.ok());
    // Seven bytes are six characters and the terminating zero, which is why the text checked below
    // has size 6.
    EXPECT_NE(third.message().find("text element 1 wrote past its 7-byte buffer"), std::string::npos)
        << third.message();
    EXPECT_EQ(host.gauge(*gauge).Text(1).size(), 6u) << "the host keeps the window's own length";
}

}  // namespace
