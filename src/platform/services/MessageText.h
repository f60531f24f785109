#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A name or a value from a file or the command line, fit to stand in a
// one-line message: control characters escaped (\n, \t, \xNN) and anything
// past `most` bytes cut, with how long it was, so that a name holding
// newlines or a megabyte of text still gives one short line.
std::string Shown(std::string_view text, std::size_t most = 80);

// A whole message made one line: the same escapes, cut at a length a
// terminal still shows. What the game prints before it stops goes through
// this, whatever the message was built from.
std::string OneLine(std::string_view text);

} // namespace platform
