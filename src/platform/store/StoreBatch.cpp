#include "platform/store/StoreBatch.h"

#include <exception>
#include "platform/store/PreferenceStore.h"

namespace platform {

StoreBatch::StoreBatch(PreferenceStore& store, Synced synced)
    : store_(store), exceptions_(std::uncaught_exceptions())
{
    store_.BeginUnit(synced == Synced::Yes);
}

StoreBatch::~StoreBatch()
{
    store_.EndUnit(std::uncaught_exceptions() == exceptions_);
}

} // namespace platform
