#pragma once
// A look at a property list's shape before libplist parses it. This libplist (2.2.0) recurses once per
// level of nesting, in both readers, so a deep list overflows the stack; and its binary reader copies
// an object once per reference, so a few hundred bytes of shared containers expand into gigabytes.
#include <cstddef>
#include <string_view>

namespace foundation::plistshape {

// Deeper lists are refused: real defaults nest a few levels, and this keeps the parse's stack small.
inline constexpr std::size_t maxNesting = 512;

// `binary` as libplist tells binary from XML. True when the list nests at most `maxNesting` levels and, for a binary list, the tree that the reader
// builds (each reference expanded) has no more nodes than the list has bytes. False also for a binary
// list whose reachable objects cannot be read, which the reader refuses anyway.
bool withinLimits(std::string_view bytes, bool binary);

} // namespace foundation::plistshape
