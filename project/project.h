#pragma once
/// \file
/// The project file in one include: reading "Quorvane_dat.tab" (which creates the file records of
/// the model) and its line reader.

#include "project/project_lines.h"
#include "project/project_reader.h"
