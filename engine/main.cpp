// The engine program: everything happens in the library entry, so tests can run it in-process too.
#include "engine/run.h"

int main(int argc, char** argv) {
    return qv::engine_main(argc, argv);
}
