#pragma once
/// \file
/// `DeferredWrites`: an ordered list of actions kept for later, for the writes a reading task on a
/// worker thread must not make itself (into state that other tasks also write or read). The main
/// thread runs the lists of all tasks in task order, so every shared set and counter receives its
/// entries in the order of a sequential run.
///
/// An action is any callable taking no argument. A small callable that can be copied bytewise (a
/// lambda capturing pointers and numbers) is stored inline in a byte arena, without an allocation;
/// any other is moved to the heap.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

class DeferredWrites {
  public:
    DeferredWrites() = default;
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;
    ~DeferredWrites() { clear(); }

    /// Appends `action` to the list.
    template <class F> void add(F&& action) {
        using Action = std::decay_t<F>;
        if constexpr (std::is_trivially_copyable_v<Action> && sizeof(Action) <= max_inline &&
                      alignof(Action) <= alignof(std::max_align_t)) {
            Action copy(std::forward<F>(action));
            char* at = reserve(&run_inline<Action>, sizeof(Action));
            std::memcpy(at, &copy, sizeof(Action));
        } else {
            Action* held = new Action(std::forward<F>(action));
            char* at = reserve(&run_held<Action>, sizeof(Action*));
            std::memcpy(at, &held, sizeof(Action*));
        }
        ++count_;
    }

    /// Runs every action in the order added, then empties the list.
    void run_all();
    /// Empties the list without running anything.
    void clear();
    /// Number of actions in the list.
    std::size_t size() const { return count_; }

  private:
    static constexpr std::size_t max_inline = 48;
    static constexpr std::size_t slot = alignof(std::max_align_t);
    /// Runs (or with `run` false only disposes of) the action stored at `data`.
    using Runner = void (*)(char* data, bool run);
    struct Header {
        Runner runner;
        std::size_t size; ///< bytes of the stored action, rounded up to `slot`
    };
    static constexpr std::size_t header_size = (sizeof(Header) + slot - 1) / slot * slot;

    template <class Action> static void run_inline(char* data, bool run) {
        if (run) {
            alignas(Action) unsigned char storage[sizeof(Action)];
            std::memcpy(storage, data, sizeof(Action));
            (*std::launder(reinterpret_cast<Action*>(storage)))();
        }
    }
    template <class Action> static void run_held(char* data, bool run) {
        Action* held = nullptr;
        std::memcpy(&held, data, sizeof(Action*));
        if (run)
            (*held)();
        delete held;
    }

    char* reserve(Runner runner, std::size_t size);
    void drain(bool run);

    std::vector<char> bytes_;
    std::size_t count_ = 0;
};

} // namespace qv
