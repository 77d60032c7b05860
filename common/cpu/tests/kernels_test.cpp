// The choice of a program's kernel table: the widest set both built and run
// by the processor, at the first use, and a forced set refused where either
// is missing.
#include <gtest/gtest.h>

#include "cpu/kernels.h"

namespace {

using cpu::Isa;
using cpu::isa_bit;

// A stand-in for a program's table of steps: which set it was written for.
struct Steps {
    Isa isa;
};

constexpr Steps plain_steps{Isa::plain};
constexpr Steps sse2_steps{Isa::sse2};
constexpr Steps avx2_steps{Isa::avx2};

constexpr Isa all_isas[] = {Isa::plain, Isa::sse2, Isa::avx, Isa::avx2};

TEST(BestIsa, TheWidestSetOfferedAndRunnable) {
    const cpu::IsaSet plain = isa_bit(Isa::plain);
    const cpu::IsaSet all = plain | isa_bit(Isa::sse2) | isa_bit(Isa::avx) | isa_bit(Isa::avx2);
    struct Case {
        cpu::IsaSet offered;
        cpu::IsaSet runnable;
        Isa best;
    };
    const Case cases[] = {
        {all, all, Isa::avx2},
        {all, plain, Isa::plain},
        {all, plain | isa_bit(Isa::sse2) | isa_bit(Isa::avx), Isa::avx},
        {plain | isa_bit(Isa::sse2) | isa_bit(Isa::avx2), all & ~isa_bit(Isa::avx2), Isa::sse2},  // no avx table
        {plain | isa_bit(Isa::avx2), plain | isa_bit(Isa::sse2), Isa::plain},
        {plain, all, Isa::plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offered " + std::to_string(c.offered) + " runnable " + std::to_string(c.runnable));
        EXPECT_EQ(cpu::best_isa(c.offered, c.runnable), c.best);
    }
}

TEST(ProcessorIsas, PlainAlwaysAndOthersOnlyOnX86_64) {
    EXPECT_TRUE(cpu::processor_has(Isa::plain));
    if (CPU_KERNELS_X86_64) {
        // Every x86-64 processor has SSE2; AVX2 processors have AVX.
        EXPECT_TRUE(cpu::processor_has(Isa::sse2));
        if (cpu::processor_has(Isa::avx2)) {
            EXPECT_TRUE(cpu::processor_has(Isa::avx));
        }
    } else {
        EXPECT_EQ(cpu::processor_isas(), isa_bit(Isa::plain));
    }
}

TEST(KernelTables, TheBestAvailableAtTheFirstUseAndForcedOnlyWhereAvailable) {
    cpu::KernelTables<Steps> tables{{&plain_steps, &sse2_steps, nullptr, &avx2_steps}};  // no avx table
    const Isa best = cpu::best_isa(cpu::offered_isas(tables), cpu::processor_isas());
    EXPECT_EQ(cpu::active_kernels(tables).isa, best);
    EXPECT_NE(best, Isa::avx);
    for (Isa isa : all_isas) {
        SCOPED_TRACE(cpu::isa_name(isa));
        const bool available = isa != Isa::avx && cpu::processor_has(isa);
        EXPECT_EQ(cpu::kernels_available(tables, isa), available);
        // A refused set leaves the table in use as it was.
        ASSERT_TRUE(cpu::use_kernels(tables, Isa::plain));
        EXPECT_EQ(cpu::use_kernels(tables, isa), available);
        EXPECT_EQ(cpu::active_kernels(tables).isa, available ? isa : Isa::plain);
    }
    cpu::use_best_kernels(tables);
    EXPECT_EQ(cpu::active_kernels(tables).isa, best);
}

TEST(KernelTables, AProgramWithPlainKernelsOnly) {
    cpu::KernelTables<Steps> tables{{&plain_steps, nullptr, nullptr, nullptr}};
    EXPECT_EQ(cpu::active_kernels(tables).isa, Isa::plain);
    for (Isa isa : {Isa::sse2, Isa::avx, Isa::avx2}) EXPECT_FALSE(cpu::use_kernels(tables, isa)) << cpu::isa_name(isa);
    EXPECT_EQ(cpu::active_kernels(tables).isa, Isa::plain);
}

}  // namespace
