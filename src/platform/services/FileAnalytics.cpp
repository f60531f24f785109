/*
 * Collects events in buffered_ and, on Send, writes them to the file as one batch, copies them to
 * sent_ unless nothing is to be kept, and empties the buffer.
 */
#include "platform/services/FileAnalytics.h"

#include "platform/services/BoundedFile.h"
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
    if (keep_ != Keep::Nothing)
        sent_.insert(sent_.end(), buffered_.begin(), buffered_.end());
    // Cleared whether or not the write worked, so a bad path does not make the buffer grow.
    buffered_.clear();
    KeepAsAsked(sent_, keep_, kLatestEvents);
}

void FileAnalytics::SetKeep(Keep keep)
{
    keep_ = keep;
    KeepAsAsked(sent_, keep_, kLatestEvents);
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
    // One Append takes the whole batch, so the file can be set aside before these lines but not
    // between them.
    const std::string error = BoundedFile(path_).Append(lines);
    if (!error.empty())
        log_.Error("Analytics: cannot write " + std::to_string(buffered_.size()) + " events to " + path_ + " (" +
                   error + ")");
}

} // namespace platform
