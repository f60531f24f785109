#pragma once
#include <string>

// The browser's way to a recorded session: the debug selector's save entry
// offers the recording's file for download, as it stands at that moment.
class SessionDownload {
public:
    explicit SessionDownload(std::string file);
    ~SessionDownload();
    SessionDownload(const SessionDownload&) = delete;
    SessionDownload& operator=(const SessionDownload&) = delete;

private:
    void DebugLevelSelect_OnSaveSession();

    std::string file_;
};
