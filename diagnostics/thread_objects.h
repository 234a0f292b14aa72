#pragma once
/// \file
/// A thread's own objects, made and destroyed without the C library's help.
///
/// A `thread_local` object whose type has a destructor is entered, on each thread's first use, in
/// a list the C library allocates for itself; when that allocation fails for want of memory the
/// C library ends the process at once ("failed to register TLS destructor"), past the memory guard
/// and its "*** Insufficient Memory". The readers' per-thread state therefore lives in objects
/// made with `new` (a failure goes through the guard like any other) and is reached through a
/// `thread_local` reference, which needs no destructor:
///
///     constinit thread_local WalkScratch* walk_scratch_slot = nullptr;
///     thread_local WalkScratch& walk_scratch = thread_object(walk_scratch_slot);
///
/// A worker thread calls `end_thread_objects` as it ends, which destroys its objects; the main
/// thread keeps its own until the process ends.

namespace qv {

namespace detail {
/// Enters `slot` in the calling thread's list of objects; `end(slot)` destroys the object there.
void enlist_thread_object(void* slot, void (*end)(void* slot));
} // namespace detail

/// The calling thread's object in `slot` (a `constinit thread_local T*`, null until then), made
/// value-initialised on the first call of each thread.
template <typename T> T& thread_object(T*& slot) {
    if (slot == nullptr) {
        detail::enlist_thread_object(&slot, [](void* at) {
            T*& object = *static_cast<T**>(at);
            delete object;
            object = nullptr;
        });
        slot = new T();
    }
    return *slot;
}

/// Destroys the calling thread's objects, the newest first. Nothing on the thread may use them
/// afterwards: a worker calls this last.
void end_thread_objects();

} // namespace qv
