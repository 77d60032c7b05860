#include "cpu/kernels.h"

namespace cpu {
namespace {

// What the processor and the system run, asked of the processor itself.
IsaSet ask_processor() {
    IsaSet isas = isa_bit(Isa::plain);
#if CPU_KERNELS_X86_64
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) isas |= isa_bit(Isa::sse2);
    // The compiler's runtime also asks the system whether it keeps the
    // 256-bit registers across task switches.
    if (__builtin_cpu_supports("avx")) isas |= isa_bit(Isa::avx);
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi")) {
        isas |= isa_bit(Isa::avx2);
    }
#endif
    return isas;
}

}  // namespace

const char* isa_name(Isa isa) {
    switch (isa) {
        case Isa::plain:
            return "plain";
        case Isa::sse2:
            return "sse2";
        case Isa::avx:
            return "avx";
        case Isa::avx2:
            return "avx2";
    }
    return "unknown";
}

IsaSet processor_isas() {
    static const IsaSet isas = ask_processor();
    return isas;
}

bool processor_has(Isa isa) { return (processor_isas() & isa_bit(isa)) != 0; }

Isa best_isa(IsaSet offered, IsaSet runnable) {
    for (Isa isa : {Isa::avx2, Isa::avx, Isa::sse2}) {
        if ((offered & runnable & isa_bit(isa)) != 0) return isa;
    }
    return Isa::plain;
}

}  // namespace cpu
