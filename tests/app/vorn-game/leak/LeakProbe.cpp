// Sanitizer builds: a program of ours that leaks, so a test can show that the third-party
// suppressions do not hide our own leaks.
#include <cstdio>

namespace {
int* Forgotten() { return new int[16]{1}; }
}  // namespace

int main() {
    int* lost = Forgotten();
    std::printf("%d\n", lost[0]);
    lost = nullptr;
    return 0;
}
