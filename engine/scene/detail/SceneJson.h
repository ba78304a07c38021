// The scene files' documents as the loader reads them, in the JSON library's own type: for the
// scene folder's sources, the tests and the benchmarks only. Game and app code see the scenes
// through SceneLoader.h and SceneDocuments.h.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// Parsed, or a SceneError naming the file (with nlohmann's line and column when it has them).
nlohmann::json parse_scene_text(const std::string& text, const std::string& file);

// The document of the file at `path`, read now; null when the file cannot be read. Kept for
// the next read of the same text while keep_scene_documents (SceneDocuments.h) is on.
std::shared_ptr<const nlohmann::json> read_scene_document(const std::string& path);

} // namespace engine
