// Holds one Wine session open for a whole test run. Wine starts its server
// and system processes (services, explorer, device drivers) with the first
// program and stops them when the last one ends, so without a program that
// stays, every test program pays for that start again, a second or two. This
// program writes the file named by its argument once it runs, so the caller
// knows the session is up, and then waits until the session is stopped
// (wineserver -k).
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wine_session <file to write once the session is up>\n");
        return 2;
    }
    std::FILE* ready = std::fopen(argv[1], "w");
    if (!ready) {
        std::fprintf(stderr, "wine_session: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fputs("up\n", ready);
    std::fclose(ready);
    Sleep(INFINITE);
    return 0;
}
