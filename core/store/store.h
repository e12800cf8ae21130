#pragma once
// The object store in one include: persistent objects and lists, class descriptions and the registry,
// the file format's free operations and the store's error.

#include "core/store/ob_file.h"
#include "core/store/store_error.h"
#include "core/store/store_notice.h"
#include "core/store/zq_class.h"
#include "core/store/zq_list.h"
#include "core/store/zq_ob.h"
#include "core/store/zq_registry.h"
#include "core/store/zq_stream.h"
#include "core/store/token_reader.h"
