#include "engine/platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void storage_written() {
#ifdef __EMSCRIPTEN__
    // The page copies its folder into IndexedDB (and under node there is no page).
    EM_ASM(if (Module['prankhouseSync']) Module['prankhouseSync'](););
#endif
}

} // namespace engine
