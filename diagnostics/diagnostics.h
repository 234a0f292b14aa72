#pragma once
/// \file
/// Everything the diagnostics folder offers: reporter and fatal exit, message catalogue,
/// conversions, text utilities, HTML byte encoding, progress counter, output files and their
/// guards, the held folders of the report tree, the platform layer (paths, clock, program folder,
/// calendar), the reading task of a worker thread (its console log and deferred shared writes), and
/// a thread's own objects, made and destroyed without the C library's help.

#include "diagnostics/calendar.h"
#include "diagnostics/clock.h"
#include "diagnostics/conversions.h"
#include "diagnostics/html_encode.h"
#include "diagnostics/message_catalogue.h"
#include "diagnostics/output_file.h"
#include "diagnostics/output_guards.h"
#include "diagnostics/platform.h"
#include "diagnostics/program_folder.h"
#include "diagnostics/progress.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/report_folders.h"
#include "diagnostics/reporter.h"
#include "diagnostics/text_utilities.h"
#include "diagnostics/thread_objects.h"
