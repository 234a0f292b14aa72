#include "engine/run.h"

namespace qv {

int engine_main(int, char**) { return 1; }

} // namespace qv
