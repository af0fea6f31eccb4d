// Every heap allocation of the program goes through malloc, calloc or realloc (operator new
// included), so counting there sees the layer's C-style allocations as well as the game's.
#include "alloc_counter.h"

#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

namespace allocCounter {
void start()
{
    allocations = 0;
    counting = true;
}

long stop()
{
    counting = false;
    return allocations;
}
}  // namespace allocCounter

extern "C" {
void* malloc(std::size_t size)
{
    if (counting) ++allocations;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    if (counting) ++allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    if (counting) ++allocations;
    return __libc_realloc(p, size);
}
}
