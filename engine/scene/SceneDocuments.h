// Scene files' parsed documents. game_play is loaded for every level and holds the whole house,
// so where that matters a file is parsed once and its document kept; every load still reads
// the file, and a text that differs from the one kept (the file was edited) is parsed afresh.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// Parsed, or a SceneError naming the file (with nlohmann's line and column when it has them).
nlohmann::json parse_scene_text(const std::string& text, const std::string& file);

// Whether documents are kept for the next read of the same text; off at first. The window
// loads a scene a minute and keeps its memory (some 2 MB for game_play's); the self-playing
// demo turns it on.
void keep_scene_documents(bool keep);

// The document of the file at `path`, read now; null when the file cannot be read.
std::shared_ptr<const nlohmann::json> read_scene_document(const std::string& path);

} // namespace engine
