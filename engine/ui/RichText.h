#pragma once
// What a text with markup shows: the characters that are drawn, without the tags that only style
// them ("<size=-20>", "<color=#FFD040>", "</b>", "<#FF0000>").
//
// A tag is a '<' followed directly by a letter, '#' or '/', then anything but '<' up to the next
// '>'. Anything else that starts with '<' is text ("a < b", "<3", a '<' never closed): the player
// sees it, so it counts. Characters are Unicode code points of UTF-8 text, so a letter written in
// two or three bytes counts once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::rich_text {

// The number of characters drawn; with `rich` off every character counts, tags included.
std::size_t VisibleLength(std::string_view text, bool rich);

// The first `count` drawn characters, without the tags (the whole text for a count past its end;
// nothing for 0 or less).
std::string VisiblePrefix(std::string_view text, bool rich, std::size_t count);

// The drawn characters in order, each as its UTF-8 bytes (line breaks included).
std::vector<std::string> VisibleCharacters(std::string_view text, bool rich);

} // namespace engine::rich_text
