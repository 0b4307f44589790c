#pragma once
// How the framework writes a path of the file system for the page. Paths are bytes; the page
// gets texts. A name that is valid UTF-8 is given as it is. A byte that is not part of a valid
// UTF-8 sequence is written as U+FFFD followed by the byte's two lowercase hex digits, and so is
// each byte of a U+FFFD that the name itself holds. That keeps every text distinct: two names
// that differ only in such bytes ("M\xfcller" and "M\xf6ller", Windows-1252 names from an old
// archive) reach the page as "M\uFFFDfcller" and "M\uFFFDf6ller", never as the same text, so a
// text the page sends back names exactly one file.

#include <string>
#include <string_view>

namespace fw {

std::string page_path(std::string_view path);

}  // namespace fw
