#pragma once
/// \file
/// The output steps of a run: "Objects.xml", "Summary.xml" and the HTML report, in this order, each
/// only when the project file switches it on, each framed by its start line, completion line and
/// step time. They also fix the run's total time. Once every output is written, before the last
/// step's completion line, the report folders are confirmed (engine/report_root.h).

namespace qv {

void run_output_steps();

} // namespace qv
