// The one way a program chooses its machine code per instruction set.
//
// A program gathers its machine-dependent steps in a table of plain function
// pointers (a record of its own) and writes one table per instruction set,
// each in a translation unit of its own compiled for that set alone
// (cpu_add_kernels in cpu_kernels.cmake). The tables' functions take and
// return only pointers, sizes and plain integers (or plain records of them),
// so no vector value ever crosses a call between code of different sets.
// The best table the processor can run is chosen at the first use; tests
// force each one in turn with use_kernels.
//
// In a translation unit compiled for a set wider than the build's baseline
// (avx, avx2), everything but the table has internal linkage (an unnamed
// namespace) and no inline function or template of a header is used: such
// code is emitted as a weak definition that the linker may pick for the
// whole program, processors without the set included. Intrinsics are the
// exception (always inlined). The build checks every such object.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// Whether this build compiles kernels for x86-64's instruction sets beyond
// plain C++; the build system asks the compiler the same question.
#if defined(__x86_64__)
#define CPU_KERNELS_X86_64 1
#else
#define CPU_KERNELS_X86_64 0
#endif

namespace cpu {

// The instruction sets a kernel can be written for, from the narrowest;
// avx2 includes popcnt and bmi (BMI1), which come with every AVX2 processor.
enum class Isa : std::uint8_t { plain, sse2, avx, avx2 };

inline constexpr std::size_t isa_count = 4;

// A set of instruction sets, bit i for Isa i.
using IsaSet = std::uint32_t;

constexpr IsaSet isa_bit(Isa isa) { return IsaSet{1} << static_cast<unsigned>(isa); }

// "plain", "sse2", "avx" or "avx2": for test names and messages.
const char* isa_name(Isa isa);

// The sets this processor runs (asked once): plain always, the others only
// on x86-64 where the processor and the system support them.
IsaSet processor_isas();

bool processor_has(Isa isa);

// The widest set in offered that runnable holds; plain when none is.
Isa best_isa(IsaSet offered, IsaSet runnable);

// A program's tables, one per set (null where the program or this build has
// none; the plain one always given), and the one in use. Defined at namespace scope with constant
// initialisation, e.g. cpu::KernelTables<Steps> steps{{&plain_steps, ...}}.
template <typename Table>
struct KernelTables {
    std::array<const Table*, isa_count> by_isa{};
    std::atomic<const Table*> active{nullptr};
};

// The sets of the tables given.
template <typename Table>
IsaSet offered_isas(const KernelTables<Table>& tables) {
    IsaSet offered = 0;
    for (std::size_t i = 0; i < isa_count; ++i) {
        if (tables.by_isa[i] != nullptr) offered |= IsaSet{1} << i;
    }
    return offered;
}

// Whether a table for that set is built and the processor runs it.
template <typename Table>
bool kernels_available(const KernelTables<Table>& tables, Isa isa) {
    return (offered_isas(tables) & processor_isas() & isa_bit(isa)) != 0;
}

// The table in use: the best available, chosen at the first call unless a
// test chose one. Cheap enough for every call of a kernel step's caller.
template <typename Table>
const Table& active_kernels(KernelTables<Table>& tables) {
    const Table* active = tables.active.load(std::memory_order_acquire);
    if (active == nullptr) {
        active = tables.by_isa[static_cast<std::size_t>(best_isa(offered_isas(tables), processor_isas()))];
        tables.active.store(active, std::memory_order_release);
    }
    return *active;
}

// Makes active_kernels return the table of that set (for tests); false, and
// no change, where it is not available.
template <typename Table>
bool use_kernels(KernelTables<Table>& tables, Isa isa) {
    if (!kernels_available(tables, isa)) return false;
    tables.active.store(tables.by_isa[static_cast<std::size_t>(isa)], std::memory_order_release);
    return true;
}

// Back to the best available table (after a test forced one).
template <typename Table>
void use_best_kernels(KernelTables<Table>& tables) {
    tables.active.store(nullptr, std::memory_order_release);
}

}  // namespace cpu
