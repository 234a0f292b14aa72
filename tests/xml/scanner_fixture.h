#pragma once
/// \file
/// Opens a stream on a small report fixture written into a fresh temporary folder, and helpers to
/// read the next tag as written and to turn an expected diagnostic into a death-test pattern.

#include "tests/support/console_texts.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"
#include "xml/xml.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qv::test {

class ScannerFixture {
  public:
    /// Opens a stream on the given bytes (already UTF-16LE).
    XmlInputStream& open_bytes(const std::string& bytes) {
        std::string path = folder_ / ("report" + std::to_string(++files_) + ".xml");
        EXPECT_TRUE(write_bytes_file(path, bytes));
        stream_ = std::make_unique<XmlInputStream>();
        EXPECT_TRUE(open_xml_input(*stream_, path));
        return *stream_;
    }
    /// Opens a stream on readable report text.
    XmlInputStream& open(const std::string& utf8) { return open_bytes(utf16le(utf8)); }

    const TempFolder& folder() const { return folder_; }

  private:
    TempFolder folder_;
    std::unique_ptr<XmlInputStream> stream_;
    int files_ = 0;
};

/// The next tag as written ("<x>", "</x>" or "<x/>"), or "(none)" at the end of the input.
inline std::string next_tag_as_written(XmlInputStream& stream) {
    TagKind kind = NO_TAG;
    std::string name;
    if (!read_tag(stream, kind, name))
        return "(none)";
    return tag_as_written(kind, name);
}

} // namespace qv::test
