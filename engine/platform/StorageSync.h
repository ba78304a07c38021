// Where files are kept by someone else than the file system the program writes (a browser's
// storage under its page), what was just written is handed on to it. A no-op elsewhere: the
// desktop's writes are on disk when they return.
#pragma once

namespace engine {

void storage_written();

} // namespace engine
