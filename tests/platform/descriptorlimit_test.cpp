#include "platform/desktop/descriptorlimit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qc {
namespace {

// In a child, so that this process keeps its own limits: the soft limit after the raise,
// starting from `soft` under the inherited hard limit; 0 when the child could not tell.
rlim_t softLimitAfterRaiseFrom(rlim_t soft)
{
    int answer[2];
    if (::pipe(answer) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = soft;
        setrlimit(RLIMIT_NOFILE, &limit);
        raiseOpenFileLimit();
        getrlimit(RLIMIT_NOFILE, &limit);
        const bool written = ::write(answer[1], &limit.rlim_cur, sizeof limit.rlim_cur) == sizeof limit.rlim_cur;
        ::_exit(written ? 0 : 1);
    }
    ::close(answer[1]);
    rlim_t raised = 0;
    if (::read(answer[0], &raised, sizeof raised) != sizeof raised)
        raised = 0;
    ::close(answer[0]);
    ::waitpid(child, nullptr, 0);
    return raised;
}

TEST(DescriptorLimit, TheSoftLimitRisesToTheHardOne)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_GT(limit.rlim_max, rlim_t(256)) << "this machine's hard limit leaves nothing to raise";
    EXPECT_EQ(softLimitAfterRaiseFrom(256), limit.rlim_max);
    EXPECT_EQ(softLimitAfterRaiseFrom(limit.rlim_max), limit.rlim_max) << "already there";
}

} // namespace
} // namespace qc
