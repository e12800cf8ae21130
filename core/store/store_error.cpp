/*
 * Out-of-line constructor and destructor of the store's single exception type, which keeps its
 * kind.
 */
#include "core/store/store_error.h"

StoreError::StoreError(TStoreErrorKind kind, const std::string& messageUtf8)
    : std::runtime_error(messageUtf8), kind_(kind)
{
}

StoreError::~StoreError() = default;
