#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// How much of a session's record (journal, log lines, sent analytics) stays in
// memory: nothing (a player's session), about the latest (a summary line at
// the end, the browser's probe) or everything (a report is written at the end).
enum class Keep { Nothing, Latest, Everything };

// Trims a growing record to what the session keeps, latest being about how
// many items Keep::Latest holds. The oldest go in a batch once the record
// holds twice as many, so an append stays cheap on average.
template <typename T>
void KeepAsAsked(std::vector<T>& items, Keep keep, std::size_t latest)
{
    if (keep == Keep::Nothing)
        items.clear();
    else if (keep == Keep::Latest && items.size() >= 2 * latest)
        items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(latest));
}

} // namespace platform
