#pragma once
/// \file
/// The engine's start banner: the product line with the version, a two-line disclaimer and the
/// build line, each block followed by an empty line.

namespace qv {

void print_banner();

} // namespace qv
