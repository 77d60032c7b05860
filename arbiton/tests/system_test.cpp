// The system's limits as the library reads them: the address-space limit a
// judging system sets, and the processors a process bound to some may use.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "arbiton/system.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ARBITON_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ARBITON_TEST_SANITIZED 1
#endif

namespace {

#ifdef __linux__
// Runs body with the calling thread's soft limit of resource set to value
// (bytes), then puts the limit back.
template <class Body>
void with_limit(int resource, rlim_t value, Body body) {
    rlimit old{};
    ASSERT_EQ(getrlimit(resource, &old), 0);
    rlimit changed = old;
    changed.rlim_cur = value;
    ASSERT_EQ(setrlimit(resource, &changed), 0);
    body();
    ASSERT_EQ(setrlimit(resource, &old), 0);
}
#endif

TEST(System, MemoryLimitIsTheSmallestOfAddressSpaceAndData) {
#ifdef ARBITON_TEST_SANITIZED
    GTEST_SKIP() << "a sanitizer build reserves more address space than the limits here";
#endif
#ifdef __linux__
    rlimit as{}, data{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &as), 0);
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &data), 0);
    if (as.rlim_cur != RLIM_INFINITY || data.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "a limit is set already";
    EXPECT_EQ(arbiton::memory_limit(), 0u);
    with_limit(RLIMIT_AS, rlim_t{3} << 30, [] {
        EXPECT_EQ(arbiton::memory_limit(), std::uint64_t{3} << 30);
        with_limit(RLIMIT_DATA, rlim_t{5} << 29, [] { EXPECT_EQ(arbiton::memory_limit(), std::uint64_t{5} << 29); });
    });
    with_limit(RLIMIT_DATA, rlim_t{1} << 40, [] { EXPECT_EQ(arbiton::memory_limit(), std::uint64_t{1} << 40); });
    EXPECT_EQ(arbiton::memory_limit(), 0u);
#else
    EXPECT_EQ(arbiton::memory_limit(), 0u);
#endif
}

TEST(System, ProcessorCountFollowsTheAffinity) {
    const unsigned all = arbiton::processor_count();
    EXPECT_GE(all, 1u);
#ifdef __linux__
    // Bound to its first processor, the thread counts one.
    cpu_set_t old;
    ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
    int first = 0;
    while (!CPU_ISSET(first, &old)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(arbiton::processor_count(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof old, &old), 0);
    EXPECT_EQ(arbiton::processor_count(), all);
#endif
}

}  // namespace
