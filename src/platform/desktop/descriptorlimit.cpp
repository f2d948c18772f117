#include "platform/desktop/descriptorlimit.h"

#include <sys/resource.h>

namespace qc {

void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);  // where it is refused, the soft limit simply stays
}

} // namespace qc
