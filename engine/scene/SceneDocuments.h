// Scene files' parsed documents. game_play is loaded for every level and holds the whole house,
// so where that matters a file is parsed once and its document kept; every load still reads
// the file, and a text that differs from the one kept (the file was edited) is parsed afresh.
#pragma once

namespace engine {

// Whether documents are kept for the next read of the same text; off at first. The window
// loads a scene a minute and keeps its memory (some 2 MB for game_play's); the self-playing
// demo turns it on.
void keep_scene_documents(bool keep);

} // namespace engine
