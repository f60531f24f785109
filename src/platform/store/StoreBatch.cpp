/*
 * Compares the count of exceptions in flight at construction and destruction, so EndUnit learns
 * whether unwinding ended the batch.
 */
#include "platform/store/StoreBatch.h"

#include <exception>
#include "platform/store/PreferenceStore.h"

namespace platform {

StoreBatch::StoreBatch(PreferenceStore& store) : store_(store), exceptions_(std::uncaught_exceptions())
{
    store_.BeginUnit();
}

StoreBatch::~StoreBatch()
{
    store_.EndUnit(std::uncaught_exceptions() == exceptions_);
}

} // namespace platform
