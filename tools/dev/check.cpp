#include "dev/check.h"

#include <cstdio>

namespace Kestrova::Dev {

int CheckContent(const std::filesystem::path& contentFolder) {
    (void)contentFolder;
    std::fprintf(stderr, "vortane-dev check is not available yet: it waits for the content loader.\n");
    return 1;
}

}  // namespace Kestrova::Dev
