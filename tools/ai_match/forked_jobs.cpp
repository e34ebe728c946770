/*
 * Spreads numbered matches over forked processes and gathers their results through an anonymous
 * shared mapping. The slots are built before the first fork, so parent and children see the same
 * memory, and each child writes only the slots of its own matches. The parent reads them after it
 * has waited for every child, which is why no lock is needed.
 */
#include "tools/ai_match/forked_jobs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tools {

namespace {

struct Slot {
    Result result;
    bool ran = false;
};

// Slots that forked processes write and this one reads; unmapped when it goes.
class SharedSlots {
public:
    explicit SharedSlots(int count) : size_(sizeof(Slot) * static_cast<std::size_t>(count)) {
        void* memory =
            mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            std::perror("ai_match: no memory for the results");
            std::exit(1);
        }
        Slot* first = static_cast<Slot*>(memory);
        // Runs the member initializers, so each slot starts with ran false and a match that never
        // finishes is left out.
        std::uninitialized_default_construct_n(first, count);
        slots_ = std::span(first, static_cast<std::size_t>(count));
    }
    ~SharedSlots() { munmap(slots_.data(), size_); }
    SharedSlots(const SharedSlots&) = delete;
    SharedSlots& operator=(const SharedSlots&) = delete;

    std::span<Slot> Slots() const { return slots_; }

private:
    std::size_t size_;
    std::span<Slot> slots_;
};

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        return std::string("a match process ") + strsignal(WTERMSIG(status));
    }
    return "a match process failed";
}

} // namespace

JobsRun RunForkedJobs(int count, int jobs, const std::function<Result(int)>& play) {
    SharedSlots shared(count);
    const std::span<Slot> slots = shared.Slots();
    std::vector<pid_t> children;
    JobsRun run;
    for (int job = 0; job < jobs; ++job) {
        std::fflush(stdout); // or each child prints what is still buffered
        const pid_t child = fork();
        if (child == 0) {
            // With 3 jobs and 8 matches, job 1 plays 1, 4 and 7, so no two jobs share a slot.
            for (int m = job; m < count; m += jobs) {
                slots[static_cast<std::size_t>(m)] = {play(m), true};
            }
            // Ends the child without running the exit handlers and static destructors it inherited
            // from the parent.
            std::_Exit(0);
        }
        if (child < 0) {
            run.failures.push_back(std::string("cannot start a match process: ") +
                                   std::strerror(errno));
            continue;
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // A job that died still keeps the matches it had finished, as their slots are already
        // written.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            run.failures.push_back(HowItEnded(status));
        }
    }
    for (const Slot& slot : slots) {
        if (slot.ran) {
            run.results.push_back(slot.result);
        }
    }
    return run;
}

} // namespace tools
