/*
 * Fills the table of GL entry points through the backend's lookup, then puts a counting wrapper in
 * front of the two draw calls. The renderer calls through the public table; the wrappers add one
 * to a counter and pass the call on to a private copy that holds the real pointers.
 */
#include "platform/gl/gl_api.h"

namespace gl {

Api api{};

}  // namespace gl

namespace {

long long draws = 0;
gl::Api loaded{};

void GL_ENTRY countedDrawElements(gl::Enum mode, gl::Sizei count, gl::Enum type, const void* indices)
{
    ++draws;
    loaded.DrawElements(mode, count, type, indices);
}

void GL_ENTRY countedDrawRangeElements(gl::Enum mode, gl::Uint start, gl::Uint end, gl::Sizei count, gl::Enum type,
                                       const void* indices)
{
    ++draws;
    loaded.DrawRangeElements(mode, start, end, count, type, indices);
}

}  // namespace

bool gl::loadApi(Lookup lookup, const char** missing)
{
    Api table{};
    *missing = nullptr;
#define DRIFTFANG_GL_LOAD(result, name, parameters)                                                                    \
    table.name = reinterpret_cast<result(GL_ENTRY*) parameters>(lookup("gl" #name));                                   \
    if (table.name == nullptr && *missing == nullptr) *missing = "gl" #name;
    DRIFTFANG_GL_FUNCTIONS(DRIFTFANG_GL_LOAD)
#undef DRIFTFANG_GL_LOAD
    if (*missing != nullptr) return false;
    using RangeDraw = decltype(table.DrawRangeElements);
    // May come back null without failing the load; drawQuads then uses glDrawElements.
    table.DrawRangeElements = reinterpret_cast<RangeDraw>(lookup("glDrawRangeElements"));
    // Copied before the wrappers go in: a wrapper that called through api would call itself
    // without end.
    loaded = table;
    api = table;
    api.DrawElements = countedDrawElements;
    if (table.DrawRangeElements != nullptr) api.DrawRangeElements = countedDrawRangeElements;
    return true;
}

// Loading does not reset this total, so endFrame takes a difference.
long long gl::drawsIssued() { return draws; }
