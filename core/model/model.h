#pragma once
// The project model, the project ledger and the quota-library model in one include.

#include "core/model/app_attob.h"
#include "core/model/app_list.h"
#include "core/model/de_list.h"
#include "core/model/gc_list.h"
#include "core/model/gg_cmd.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/hz_list.h"
#include "core/model/hz_ob.h"
#include "core/model/lib_codes.h"
#include "core/model/nav_tree.h"
#include "core/model/part_ob.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
