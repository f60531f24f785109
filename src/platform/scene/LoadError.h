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

// A part of the scene that something works with (the level's puck, a
// component beside it): missing, it is a scene error naming who needed it,
// not a crash. The scene manager adds the file.
template <typename T>
T& Need(T* part, const std::string& who, const char* what)
{
    if (!part)
        throw LoadError(who + ": needs " + what + " in the scene");
    return *part;
}

} // namespace platform
