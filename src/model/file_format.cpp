#include "model/file_format.h"

#include <cstdlib>

namespace zova {

std::string FileKeyFromEnvironment() {
    const char* env = std::getenv("ZOVAPS_FILE_KEY");
    return env && *env ? std::string(env) : std::string(kDefaultFileKey);
}

} // namespace zova
