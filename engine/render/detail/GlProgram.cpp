/*
 * Turns a vertex and a fragment source into one linked GL program and sets its uniforms. Build
 * sends both sources through Compile, which puts the preamble for the running GL flavour in front,
 * then links the two stages. A failure in either step makes Build return false with the driver's
 * log, fetched by InfoLog, in the error string.
 */
#include "engine/render/detail/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

namespace {

// The length GL reports counts the terminating zero and is 0 when there is no log. The buffer has
// at least one zeroed char, so the result is then an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// The sources are written once in what GLSL 3.30 and GLSL ES 3.00 share; only the version line
// and ES's precision defaults differ.
const char* Preamble() {
    if (epoxy_is_desktop_gl())
        return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    // A #version line has to precede all other code in a shader, so the preamble goes first. Null
    // lengths tell GL that both strings are zero-terminated.
    const char* parts[] = {Preamble(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id)
        glDeleteProgram(_id);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string stageError;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    // Skipped once the vertex stage has failed, so stageError keeps that stage's message.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        error = std::string(name) + " " + stageError;
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return true;
    error = std::string(name) + " link: " + InfoLog(_id, true);
    glDeleteProgram(_id);
    _id = 0;
    return false;
}

// The location is looked up by name on every call. A uniform the linker dropped gives -1, which GL
// silently ignores.
void GlProgram::Set(const char* uniform, const Mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(_id, uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const Vec3& value) const {
    glUniform3fv(glGetUniformLocation(_id, uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const Vec2& value) const {
    glUniform2fv(glGetUniformLocation(_id, uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, int value) const {
    glUniform1i(glGetUniformLocation(_id, uniform), value);
}

}  // namespace engine
