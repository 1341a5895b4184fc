#include "SimExtension.h"

#include "Screenshots.h"

std::vector<std::unique_ptr<SimExtension>> MakeSimExtensions() {
    std::vector<std::unique_ptr<SimExtension>> list;
    list.push_back(std::make_unique<Screenshots>());
    return list;
}
