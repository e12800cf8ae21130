#include "core/store/store_error.h"

StoreError::StoreError(TStoreErrorKind kind, const std::string& messageCp936)
    : std::runtime_error(messageCp936), kind_(kind)
{
}

StoreError::~StoreError() = default;
