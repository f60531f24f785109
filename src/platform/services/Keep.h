#pragma once

namespace platform {

// How much of a session's record (journal, log lines, sent analytics) stays in
// memory: nothing (a player's session), about the latest (a summary line at
// the end, the browser's probe) or everything (a report is written at the end).
enum class Keep { Nothing, Latest, Everything };

} // namespace platform
