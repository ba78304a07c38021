#include "engine/scene/SceneDocuments.h"
#include "engine/scene/detail/SceneJson.h"

#include "engine/core/JsonMessage.h"
#include "engine/platform/TextFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/detail/PlainJson.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// Brackets nested deeper than this are no scene (an object's children two levels each); it
// bounds every recursion over the tree and the objects built from it.
constexpr int kDeepest = 200;
// Files whose documents are kept: the game has a handful, tests make many of their own.
constexpr std::size_t kKept = 32;

// How deep the text's brackets nest, strings and comments aside; stops counting past `limit`.
int nesting(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

struct Kept {
    std::string path, text;
    std::shared_ptr<const Json> document;
};

// Most recently used first.
class Documents {
public:
    std::shared_ptr<const Json> find(const std::string& path, const std::string& text) {
        const std::lock_guard<std::mutex> hold(mutex_);
        const auto it =
            std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.path == path; });
        if (it == kept_.end() || it->text != text) return nullptr;
        kept_.splice(kept_.begin(), kept_, it);
        return it->document;
    }

    void clear() {
        const std::lock_guard<std::mutex> hold(mutex_);
        kept_.clear();
    }

    void keep(const std::string& path, std::string text, std::shared_ptr<const Json> document) {
        const std::lock_guard<std::mutex> hold(mutex_);
        kept_.remove_if([&](const Kept& k) { return k.path == path; });
        kept_.push_front({path, std::move(text), std::move(document)});
        if (kept_.size() > kKept) kept_.pop_back();
    }

private:
    std::mutex mutex_;
    std::list<Kept> kept_;
};

Documents& documents() {
    // Never destroyed: freeing the kept documents node by node at exit is slow and gives
    // back nothing the process still needs.
    static Documents* const kept = new Documents;
    return *kept;
}

std::atomic<bool> keeping{false};

} // namespace

Json parse_scene_text(const std::string& text, const std::string& file) {
    // The quick reader gives nlohmann's document for the plain text scenes are; anything else
    // (an error above all) is nlohmann's to read and to word.
    if (auto quick = parse_plain_json(text, kDeepest)) return std::move(*quick);
    if (nesting(text, kDeepest) > kDeepest)
        throw SceneError(file + ": nested deeper than " + std::to_string(kDeepest) + " levels");
    try {
        return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        throw SceneError(file + ": " + json_message(e));
    }
}

void keep_scene_documents(bool keep) {
    keeping = keep;
    if (!keep) documents().clear();
}

std::shared_ptr<const Json> read_scene_document(const std::string& path) {
    // A pipe or a device in a scene's place would be read for ever (or until memory runs out).
    TextFile file = read_text_file(path, std::size_t{64} << 20);
    switch (file.status) {
    case TextFile::Status::Read:
        break;
    case TextFile::Status::Missing:
    case TextFile::Status::Unreadable:
        return nullptr;
    case TextFile::Status::Folder:
    case TextFile::Status::NotAFile:
        throw SceneError(path + ": is not a regular file");
    case TextFile::Status::TooLarge:
        throw SceneError(path + ": is larger than 64 MiB; a scene is a text file");
    }
    std::string text = std::move(file.text);
    if (!keeping) return std::make_shared<const Json>(parse_scene_text(text, path));
    if (auto kept = documents().find(path, text)) return kept;
    auto document = std::make_shared<const Json>(parse_scene_text(text, path));
    documents().keep(path, std::move(text), document);
    return document;
}

} // namespace engine
