// What makes an SQLite file a Prank House profile: the mark, the format and the one table.
#pragma once

#include <cstdint>

namespace engine::profile_format {

// "PrkH": tells our files apart from every other SQLite database a player may point us at.
constexpr std::int32_t kApplicationId = 0x50726B48;
constexpr std::int32_t kFormat = 1;

// The profile table after "CREATE TABLE profile". SQLite keeps the statement as written (less
// any IF NOT EXISTS), so only this exact text is ours, with the key and the ranges the store
// relies on: a table of the same columns without them (another tool's) is refused.
constexpr const char* kTableBody = R"( (
    key TEXT PRIMARY KEY NOT NULL,
    number INTEGER CHECK (number BETWEEN -2147483648 AND 2147483647),
    text TEXT,
    CHECK ((number IS NULL) <> (text IS NULL))
) WITHOUT ROWID)";

// Offsets in the 100-byte header of an SQLite file.
constexpr int kPageSizeAt = 16;
constexpr int kWriteVersionAt = 18;
constexpr int kReadVersionAt = 19;
constexpr int kChangeCounterAt = 24;
constexpr int kSchemaCookieAt = 40;
constexpr int kApplicationIdAt = 68;
constexpr int kHeaderSize = 100;

} // namespace engine::profile_format
