#pragma once

#include <utility>

#include <GL/glew.h>

#include "assets/GlName.h"

class Shader;

// A linked vertex and fragment program. It does not own its shaders: once linked, the
// program no longer needs them. Moves like its name; a default-made program is empty
// (handle 0), for records that are filled step by step.
class Program {
public:
    Program() = default;
    // Throws DataError when no program object can be created or the link fails; the text
    // of a failed link carries the driver's log.
    Program(const Shader& vertex, const Shader& fragment);

    GLuint handle() const { return name.get(); }

    // Locations are queried afresh on every call; a name that is not active in the linked
    // program (for instance one the compiler removed as unused) throws DataError, so the
    // result is never -1.
    GLint attributeLocation(const char* name) const;
    GLint uniformLocation(const char* name) const;

private:
    ProgramName name;
};

// The failures of checkedLocation (DataError), kept out of line so the messages live in one
// place.
[[noreturn]] void reportNullLocationName();
[[noreturn]] void reportMissingLocation(const char* name);

// The checks shared by both location lookups: a null name fails before the lookup runs, and
// a lookup that finds nothing (-1) fails with the name.
template <typename Lookup>
GLint checkedLocation(const char* name, Lookup&& lookup) {
    if (name == nullptr) {
        reportNullLocationName();
    }
    const GLint location = std::forward<Lookup>(lookup)();
    if (location == -1) {
        reportMissingLocation(name);
    }
    return location;
}
