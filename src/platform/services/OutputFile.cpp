#include "platform/services/OutputFile.h"

#include <filesystem>
#include "platform/services/InputFile.h"

namespace platform {

void OutputFile::Check(const std::string& path, const std::string& what)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status))
        return;
    if (ec)
        throw Error(path + ": cannot write " + what + " (" + ec.message() + ")");
    throw Error(path + ": cannot write " + what + ": not a regular file but " + InputFile::KindOf(status.type()));
}

} // namespace platform
