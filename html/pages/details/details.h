#pragma once
/// \file
/// The detail-page families in one include: the cascade walk the script and field pages share
/// (its own stack, depth and output limits) and each kind's page writer.

#include "html/pages/details/cascade.h"
#include "html/pages/details/field_details.h"
#include "html/pages/details/layout_details.h"
#include "html/pages/details/relation_details.h"
#include "html/pages/details/script_details.h"
