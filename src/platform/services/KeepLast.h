#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// Keeps a growing record to about its latest count items (0: everything). It
// drops the oldest in a batch once the record holds twice as many, so an
// append stays cheap on average.
template <typename T>
void DropOldest(std::vector<T>& items, std::size_t count)
{
    if (count == 0 || items.size() < 2 * count)
        return;
    items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(count));
}

} // namespace platform
