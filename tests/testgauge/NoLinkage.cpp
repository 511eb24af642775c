// A module that is a library but no gauge: it exports nothing the host knows.
extern "C" int NotAGauge() { return 0; }
