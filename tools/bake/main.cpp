#include <cstdio>

#include "bake/bake_file.h"

/// Bakes one content source into the form that the engine loads: `vortane-bake SOURCE TARGET`.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(
            stderr,
            "Usage: vortane-bake SOURCE TARGET, where SOURCE ends in .svg, .sound.json, .model.json or .json.\n");
        return 2;
    }
    try {
        Kestrova::Bake::BakeFile(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
