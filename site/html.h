#pragma once
// Values from the tree go into the pages escaped, so that the browser shows
// exactly the stored text and no value can add markup.
#include <string>
#include <string_view>

namespace brantovel {

std::string HtmlText(std::string_view value);       // & < >
std::string HtmlAttribute(std::string_view value);  // & < > and "

// A relative path as a URL path: "%", "#", "?", quotes, backslash and
// control characters percent-encoded so that they stay part of the file
// name in any attribute or script string; everything else as it is.
std::string UrlPath(std::string_view path);

// A value inside a JavaScript string literal that stands in an HTML
// attribute (either quote): backslash, quotes and line ends escaped for the
// script, then & < > for the page.
std::string HtmlScriptString(std::string_view value);

}  // namespace brantovel
