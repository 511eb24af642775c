// Another process of the panel: writes a text into the shared constants
// block, as a gauge of another simulator process would.
#include <cstdio>

#include "tests/adi/OtherGauge.h"
#include "tests/adi/TestEnvironment.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: adi_block_writer SHARED-NAME-PREFIX TEXT\n");
        return 2;
    }
    aditest::UseOwnSharedNames(argv[1]);
    aditest::OtherGauge other;
    if (!other.attached()) {
        std::fprintf(stderr, "adi_block_writer: the shared constants block does not exist\n");
        return 1;
    }
    other.Write(argv[2]);
    return 0;
}
