// default-settings INPUT.xml OUTPUT: writes the settings of INPUT.xml (a SettingModel config file) to
// OUTPUT in the byte form of the settings file. Run by the build to make the default settings resource.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/DataTypes.h"
#include "data/SettingModel.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: default-settings INPUT.xml OUTPUT\n");
        return 2;
    }
    const std::filesystem::path input = std::filesystem::absolute(argv[1]);
    const std::filesystem::path output = argv[2];
    StderrLogSink sink;
    Log::AddSink(&sink);
    RegisterDataTypes(TypeRegistry::Global());
    Resources::SetRoots({input.parent_path().string()});
    std::shared_ptr<SettingModel> settings = Resources::Load<SettingModel>(input.filename().string());
    Log::RemoveSink(&sink);
    if (!settings) return 1;

    const std::vector<std::uint8_t> bytes = SettingModel::Save(*settings);
    const std::filesystem::path partial = output.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "default-settings: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, output, ec);
    if (ec) {
        std::fprintf(stderr, "default-settings: cannot write %s: %s\n", output.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
