/*
 * Forwards whole-file writes to the same platform routine that writes the result file.
 */
#include "arbiton/files.h"

#include "platform/files.h"

namespace arbiton {

bool replace_file(const std::string& path, std::string_view bytes) {
    return platform::replace_file_contents(path, bytes);
}

}  // namespace arbiton
