#include "diagnostics/thread_objects.h"

namespace qv {
namespace {

struct ThreadObject {
    void* slot;
    void (*end)(void* slot);
    ThreadObject* next;
};

// Trivially destructible, so this list itself asks nothing of the C library.
constinit thread_local ThreadObject* thread_objects = nullptr;

} // namespace

namespace detail {

void enlist_thread_object(void* slot, void (*end)(void* slot)) {
    thread_objects = new ThreadObject{slot, end, thread_objects};
}

} // namespace detail

void end_thread_objects() {
    while (thread_objects != nullptr) {
        ThreadObject* entry = thread_objects;
        thread_objects = entry->next;
        entry->end(entry->slot);
        delete entry;
    }
}

} // namespace qv
