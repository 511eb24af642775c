// The radio stack's steps inside the frame's routines, seen in the host's log
// of service calls: which variables initialize binds, and that the refresh
// runs on every third update only, before the elements are updated.
#include "tests/radio/RadioBench.h"

using namespace host;

namespace radiotest {
namespace {

class RadioLifecycle : public RadioGaugeTest {
protected:
    void BeforeStart() override { host.RecordCalls(true); }

    // The log since the last look, as service names with their variable ids.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> words;
        for (const HostCall& call : host.calls()) {
            std::string word = HostServiceName(call.service);
            if (call.service == HostService::InitializeVariable || call.service == HostService::RefreshVariable) {
                word += " " + std::to_string(call.first);
            }
            words.push_back(word);
        }
        host.ClearCalls();
        return words;
    }
};

using Calls = std::vector<std::string>;

TEST_F(RadioLifecycle, InitializeBindsTheFourRadioVariablesInOrder) {
    EXPECT_EQ(TakeCalls(), (Calls{"InstallElements", "InstallMouseAreas", "RegisterMouseAreas", "InitializeVariable 24",
                                  "InitializeVariable 27", "InitializeVariable 23", "InitializeVariable 16",
                                  "InitializeElements"}));
}

TEST_F(RadioLifecycle, RefreshRunsOnEveryThirdUpdateBeforeTheElements) {
    TakeCalls();
    const Calls refresh = {"RefreshVariable 24", "RefreshVariable 27", "RefreshVariable 23", "RefreshVariable 16",
                           "UpdateElements", "PlotElements"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Frames(2);
        EXPECT_EQ(TakeCalls(), Calls{}) << "the first two updates of a round neither refresh nor update";
        Frames(1);
        EXPECT_EQ(TakeCalls(), refresh);
    }
}

}  // namespace
}  // namespace radiotest
