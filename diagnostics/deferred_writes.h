#pragma once
/// \file
/// `DeferredWrites`: an ordered list of actions kept for later, for the writes a reading task on a
/// worker thread must not make itself (into state that other tasks also write or read). The main
/// thread runs the lists of all tasks in task order, so every shared set and counter receives its
/// entries in the order of a sequential run.
///
/// An action is any callable taking no argument. A small callable that can be copied bytewise (a
/// lambda capturing pointers and numbers) is stored inline in a byte arena, without an allocation;
/// any other is moved to the heap. The arena is a chain of chunks that grow from small to large: a
/// task that keeps millions of writes never copies the ones it holds to make room, nor clears
/// bytes it is about to fill.

#include <cstddef>
#include <cstring>
#include <memory>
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
                      alignof(Action) <= slot) {
            Action copy(std::forward<F>(action));
            char* at = reserve(&run_inline<Action>, stored_size(sizeof(Action)));
            std::memcpy(at, &copy, sizeof(Action));
        } else {
            Action* held = new Action(std::forward<F>(action));
            char* at = reserve(&run_held<Action>, stored_size(sizeof(Action*)));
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
    /// Every stored action starts at a multiple of this in its chunk.
    static constexpr std::size_t slot = alignof(void*);
    /// Runs (or with `run` false only disposes of) the action stored at `data`; gives the bytes it
    /// takes there.
    using Runner = std::size_t (*)(char* data, bool run);
    static constexpr std::size_t header_size = (sizeof(Runner) + slot - 1) / slot * slot;
    static constexpr std::size_t stored_size(std::size_t size) {
        return (size + slot - 1) / slot * slot;
    }

    template <class Action> static std::size_t run_inline(char* data, bool run) {
        if (run) {
            alignas(Action) unsigned char storage[sizeof(Action)];
            std::memcpy(storage, data, sizeof(Action));
            (*std::launder(reinterpret_cast<Action*>(storage)))();
        }
        return stored_size(sizeof(Action));
    }
    template <class Action> static std::size_t run_held(char* data, bool run) {
        Action* held = nullptr;
        std::memcpy(&held, data, sizeof(Action*));
        if (run)
            (*held)();
        delete held;
        return stored_size(sizeof(Action*));
    }

    /// Room for one action of `size` bytes behind its runner, in the last chunk or a new one.
    char* reserve(Runner runner, std::size_t size) {
        const std::size_t need = header_size + size;
        if (static_cast<std::size_t>(end_ - next_) < need)
            add_chunk(need);
        std::memcpy(next_, &runner, sizeof(Runner));
        char* const at = next_ + header_size;
        next_ += need;
        return at;
    }
    void add_chunk(std::size_t need);
    void drain(bool run);

    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0; ///< bytes filled; the last chunk's are told by `next_`
    };
    std::vector<Chunk> chunks_;
    char* next_ = nullptr; ///< where the next action goes in the last chunk
    char* end_ = nullptr;  ///< the end of the last chunk
    std::size_t count_ = 0;
};

} // namespace qv
