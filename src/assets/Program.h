#pragma once

#include <utility>

#include <GL/glew.h>

#include "assets/Holder.h"

class Shader;

// A linked vertex and fragment program. It does not own its shaders: the game keeps them
// alive for as long as the process runs.
class Program : public Holder {
public:
    // Ends the program when no program object can be created or the link fails.
    Program(const Shader& vertex, const Shader& fragment);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint handle() const { return name; }

    // Locations are queried afresh on every call; a name that is not active in the linked
    // program (for instance one the compiler removed as unused) ends the program, so the
    // result is never -1.
    GLint attributeLocation(const char* name) const;
    GLint uniformLocation(const char* name) const;

private:
    GLuint name = 0;
};

// The fatal ends of checkedLocation, kept out of line so the messages live in one place.
[[noreturn]] void reportNullLocationName();
[[noreturn]] void reportMissingLocation(const char* name);

// The checks shared by both location lookups: a null name ends the program before the
// lookup runs, and a lookup that finds nothing (-1) ends it with the name.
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
