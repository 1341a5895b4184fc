#include "SimExtension.h"

std::vector<std::unique_ptr<SimExtension>> MakeSimExtensions() {
    std::vector<std::unique_ptr<SimExtension>> list;
    return list;
}
