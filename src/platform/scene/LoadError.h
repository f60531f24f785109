#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A scene, template or build list that cannot be loaded. The message is one
// line naming the file and, where they exist, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field value that does not fit its field; the loader adds where it was.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
