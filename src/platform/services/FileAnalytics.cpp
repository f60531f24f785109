#include "platform/services/FileAnalytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/services/Log.h"

namespace platform {

FileAnalytics::FileAnalytics(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

void FileAnalytics::Report(const AnalyticsEvent& event)
{
    buffered_.push_back(event);
}

void FileAnalytics::Send()
{
    if (buffered_.empty())
        return;
    if (!path_.empty())
        WriteLines();
    sent_.insert(sent_.end(), buffered_.begin(), buffered_.end());
    buffered_.clear();
}

void FileAnalytics::WriteLines() const
{
    std::string lines;
    for (const AnalyticsEvent& event : buffered_) {
        nlohmann::ordered_json line;
        line["event"] = event.name;
        line["params"] = event.params;
        // Replace broken UTF-8 rather than throw: a bad level name must not stop the game.
        lines += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        lines += '\n';
    }

    // errno says why; a stream error that left it unset still counts as a failure.
    const auto lastError = [] { return errno != 0 ? errno : EIO; };
    errno = 0;
    int error = 0;
    if (std::FILE* file = std::fopen(path_.c_str(), "ab")) {
        if (std::fwrite(lines.data(), 1, lines.size(), file) != lines.size() || std::fflush(file) != 0)
            error = lastError();
        if (std::fclose(file) != 0 && error == 0)
            error = lastError();
    } else {
        error = lastError();
    }
    if (error != 0)
        log_.Error("Analytics: cannot write " + std::to_string(buffered_.size()) + " events to " + path_ + " (" +
                   std::strerror(error) + ")");
}

} // namespace platform
