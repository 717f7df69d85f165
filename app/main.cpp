// Entry point of the game executable.
#include <cstdio>

int main(int, char**) {
    std::puts("verdane");
    return 0;
}
