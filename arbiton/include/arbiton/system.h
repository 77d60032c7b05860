// What the system lets the process have, for a checker that would share its
// work among threads: each thread takes address space (its stack, and an
// allocator's arena), which a judging system's limit may not have.
#pragma once

#include <cstdint>

namespace arbiton {

// The smallest limit the system sets on this process's address space or
// data, in bytes (POSIX RLIMIT_AS and RLIMIT_DATA); 0 when it sets none that
// the library reads (on Windows it reads none).
std::uint64_t memory_limit();

// The processors the process may run on: its affinity (a judging system may
// bind it to some), else the processors online; 0 when the system does not
// say.
unsigned processor_count();

}  // namespace arbiton
