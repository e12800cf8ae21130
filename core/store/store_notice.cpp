/*
 * Holds one process-wide sink in a function-local static; each notice goes to it, or nowhere when
 * it is empty.
 */
#include "core/store/store_notice.h"

namespace {
TStoreNoticeSink& currentSink()
{
    static TStoreNoticeSink sink;
    return sink;
}
} // namespace

void SetStoreNoticeSink(TStoreNoticeSink sink) { currentSink() = std::move(sink); }

void ShowStoreNotice(const TStoreNotice& notice)
{
    if (currentSink())
        currentSink()(notice);
}
