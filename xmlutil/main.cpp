// The XML utility program: everything happens in the library entry, so tests can run it in-process.
#include "xmlutil/xml_util.h"

int main(int argc, char** argv) {
    return qv::xml_util_main(argc, argv, 5000);
}
