// vorn-game: the game in a window, or headless on the virtual clock.
#include <iostream>

#include "GameHost.h"

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    auto options = vorn::ParseOptions(argc, argv, error, help);
    if (!options) {
        if (help) {
            std::cout << vorn::Usage();
            return 0;
        }
        std::cerr << "vorn-game: " << error << "\n" << vorn::Usage();
        return 2;
    }
    return vorn::RunGame(*options);
}
