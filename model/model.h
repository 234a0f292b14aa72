#pragma once
/// \file
/// The whole object model in one include: files, objects and their trees, references, script steps,
/// registration, counting and the per-file dispatcher.

#include "model/counting.h"
#include "model/err_warn_recorder.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/layout_field_entries.h"
#include "model/object_ref.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/registration.h"
#include "model/script_step.h"
#include "model/step_table.h"
