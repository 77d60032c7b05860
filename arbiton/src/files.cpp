/*
 * Forwards file replacement and descriptor setup to the platform layer, and compares paths by the
 * file identities it reports.
 */
#include "arbiton/files.h"

#include <optional>

#include "platform/files.h"

namespace arbiton {

bool replace_file(const std::string& path, std::string_view bytes) {
    return platform::replace_file_contents(path, bytes);
}

void prepare_process_files() { platform::prepare_process_files(); }

bool same_file(const std::string& a, const std::string& b) {
    const std::optional<platform::FileIdentity> first = platform::file_identity(a);
    const std::optional<platform::FileIdentity> second = platform::file_identity(b);
    // An inode number is unique only within its device; a path whose lookup fails matches nothing,
    // even itself.
    return first && second && first->device == second->device && first->inode == second->inode;
}

}  // namespace arbiton
