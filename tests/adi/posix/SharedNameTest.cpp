// The block under its real name: a POSIX shared-memory object of 4096 bytes,
// mode 0600, there from install to kill. The test program holds a resource
// lock on the name, so no other test meets it.
#include <sys/stat.h>

#include "tests/adi/AdiHost.h"

namespace {

class AdiSharedName : public aditest::AdiHost {};

TEST_F(AdiSharedName, BlockIsNamed747GlobalConstantsFileFromInstallToKill) {
    aditest::UseOwnSharedNames("");
    const char* const object = "/dev/shm/747GlobalConstantsFile";
    Start();
    struct stat status {};
    ASSERT_EQ(stat(object, &status), 0) << object;
    EXPECT_EQ(status.st_size, 4096);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    Kill();
    EXPECT_NE(stat(object, &status), 0) << "the last handle closed removes the name";
}

}  // namespace
