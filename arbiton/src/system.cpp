/*
 * Passes the memory and processor queries straight on to the platform layer.
 */
#include "arbiton/system.h"

#include "platform/platform.h"

namespace arbiton {

std::uint64_t memory_limit() { return platform::memory_limit(); }

unsigned processor_count() { return platform::processor_count(); }

}  // namespace arbiton
