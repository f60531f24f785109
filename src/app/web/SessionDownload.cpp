#include "app/web/SessionDownload.h"

#include <emscripten.h>
#include "ui/DebugLevelSelect.h"

namespace {

// The page keeps no copy: a link to the file's bytes, clicked once, then let go.
EM_JS(void, OfferDownload, (const char* path), {
    var file = UTF8ToString(path);
    var bytes;
    try {
        bytes = FS.readFile(file);
    } catch (error) {
        console.error("hockey: " + file + ": the session recording cannot be read (" + error + ")");
        return;
    }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/x-ndjson"}));
    link.download = "hockey-" + new Date().toISOString().replace(/[:.]/g, "-") + ".jsonl";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
});

} // namespace

// No recording asked for (an address without ?record): no save entry either.
SessionDownload::SessionDownload(std::string file) : file_(std::move(file))
{
    if (!file_.empty())
        DebugLevelSelect::OnSaveSession.Add(this, &SessionDownload::DebugLevelSelect_OnSaveSession);
}

SessionDownload::~SessionDownload()
{
    DebugLevelSelect::OnSaveSession.Remove(this, &SessionDownload::DebugLevelSelect_OnSaveSession);
}

void SessionDownload::DebugLevelSelect_OnSaveSession() { OfferDownload(file_.c_str()); }
