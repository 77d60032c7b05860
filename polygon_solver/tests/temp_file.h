// A file the reader tests read from: anonymous, deleted when closed.
#pragma once

#include <cstdio>
#include <string>

#include "process.h"

namespace polygon_solver {

// Writes bytes to an anonymous temporary file and rewinds it.
inline std::FILE* file_with(const std::string& bytes) {
  std::FILE* file = e2e::temporary_file();
  if (file == nullptr) return nullptr;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

}  // namespace polygon_solver
