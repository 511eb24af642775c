// The Windows test programs' main: GoogleTest as usual, but with each failed
// or skipped assertion printed by us. GoogleTest's own printer also passes
// every such message to OutputDebugStringA, which raises an exception for a
// debugger to catch; Wine under qemu's user-mode emulator cannot dispatch
// that exception and the test program dies at its first failure or skip.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// Forwards every event to GoogleTest's printer but the assertion results,
// which it prints in the printer's own form.
class AssertionPrinter : public ::testing::TestEventListener {
public:
    explicit AssertionPrinter(::testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.type() == ::testing::TestPartResult::kSuccess) return;
        const char* kind = result.skipped() ? "Skipped" : "Failure";
        if (result.file_name() != nullptr) {
            std::printf("%s:%d: %s\n%s\n", result.file_name(), result.line_number(), kind, result.message());
        } else {
            std::printf("%s\n%s\n", kind, result.message());
        }
        std::fflush(stdout);
    }

    void OnTestProgramStart(const ::testing::UnitTest& test) override { printer_->OnTestProgramStart(test); }
    void OnTestIterationStart(const ::testing::UnitTest& test, int iteration) override {
        printer_->OnTestIterationStart(test, iteration);
    }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& test) override { printer_->OnEnvironmentsSetUpStart(test); }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& test) override { printer_->OnEnvironmentsSetUpEnd(test); }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override { printer_->OnTestSuiteStart(suite); }
    void OnTestStart(const ::testing::TestInfo& test) override { printer_->OnTestStart(test); }
    void OnTestEnd(const ::testing::TestInfo& test) override { printer_->OnTestEnd(test); }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override { printer_->OnTestSuiteEnd(suite); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& test) override {
        printer_->OnEnvironmentsTearDownStart(test);
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& test) override {
        printer_->OnEnvironmentsTearDownEnd(test);
    }
    void OnTestIterationEnd(const ::testing::UnitTest& test, int iteration) override {
        printer_->OnTestIterationEnd(test, iteration);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& test) override { printer_->OnTestProgramEnd(test); }

private:
    std::unique_ptr<::testing::TestEventListener> printer_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new AssertionPrinter(listeners.Release(listeners.default_result_printer())));
    return RUN_ALL_TESTS();
}
