// What text layout needs to know of characters, the same in every backend so a text wraps alike
// on the desktop and in the browser: spaces, marks that attach to the character before, each
// character's script, and where a wrapped line may start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

bool IsTextSpace(char32_t c);

// Marks and joiners stay in the face (and on the line) of the character they attach to.
bool IsAttachingMark(char32_t c);

// ISO 15924 tag of a character's script; "Zyyy" for characters shared by all scripts.
const char* ScriptTagOf(char32_t c);

// Where a wrapped line may start in a paragraph (text without newlines), in ascending order,
// each in 1..size-1: after a run of spaces, and around ideographs and kana, except that a
// closing mark (。、」） and the like) never starts a line and an opening bracket never ends one.
std::vector<int> LineStarts(std::u32string_view paragraph);

// The UTF-8 text with `mark` put at every line start of each of its paragraphs, for a wrapper
// that only has to fit the pieces between marks (the browser's).
std::string MarkLineStarts(std::string_view utf8, char mark);

}  // namespace engine
