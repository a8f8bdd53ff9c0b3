#include "platform/db/PlainFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace dao::detail {
namespace {

sqlite3_vfs* g_below = nullptr;
sqlite3_vfs g_layer;

// Whatever stands at `name`, when it is no plain file: SQLite's open of it
// could wait forever (a pipe) or act on it (a device).
bool NoPlainFile(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (name != nullptr && NoPlainFile(name)) {
    file->pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  return g_below->xOpen(g_below, name, file, flags, outFlags);
}

const char* MakeLayer() {
  g_below = sqlite3_vfs_find(nullptr);
  g_layer = *g_below;
  g_layer.zName = "kr-plain-files";
  g_layer.pNext = nullptr;
  g_layer.xOpen = Open;
  sqlite3_vfs_register(&g_layer, 0);
  return g_layer.zName;
}

}  // namespace

const char* PlainFilesLayer() {
  static const char* const name = MakeLayer();
  return name;
}

}  // namespace dao::detail
