// Stands in for the backend: writes its process id to standard output, then sleeps until it is
// killed. With the argument "exit" it ends at once instead.
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "exit") == 0)
        return 0;
    std::printf("%d\n", static_cast<int>(getpid()));
    std::fflush(stdout);
    for (;;)
        pause();
}
