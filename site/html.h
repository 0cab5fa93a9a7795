#pragma once
// Values from the tree go into the pages escaped, so that the browser shows
// exactly the stored text and no value can add markup.
#include <string>
#include <string_view>

std::string HtmlText(std::string_view value);       // & < >
std::string HtmlAttribute(std::string_view value);  // & < > and "
