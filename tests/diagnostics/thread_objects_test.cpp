#include "diagnostics/thread_objects.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Notes, in `ended`, its name as it is destroyed.
struct Noted {
    std::string name;
    std::vector<std::string>* ended = nullptr;
    void note(std::string as, std::vector<std::string>& in) {
        name = std::move(as);
        ended = &in;
    }
    ~Noted() {
        if (ended != nullptr)
            ended->push_back(name);
    }
};

constinit thread_local Noted* first_slot = nullptr;
constinit thread_local Noted* second_slot = nullptr;

TEST(ThreadObjects, EachThreadMakesItsOwnOnFirstUseAndEndsThemNewestFirst) {
    std::vector<std::string> ended;
    const Noted* mains = &thread_object(first_slot);
    std::thread worker([&] {
        Noted& first = thread_object(first_slot);
        EXPECT_NE(&first, mains);
        EXPECT_EQ(&thread_object(first_slot), &first);
        EXPECT_EQ(first.name, "");
        first.note("first", ended);
        thread_object(second_slot).note("second", ended);
        end_thread_objects();
        EXPECT_EQ(first_slot, nullptr);
        EXPECT_EQ(second_slot, nullptr);
        // Ended objects are made anew on their next use; an ended list ends nothing twice.
        thread_object(first_slot).note("again", ended);
        end_thread_objects();
        end_thread_objects();
    });
    worker.join();
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first", "again"}));
    // The main thread's object is its own, untouched by the worker's end.
    EXPECT_EQ(first_slot, mains);
}

} // namespace
} // namespace qv
