/*
 * Escaping helpers that put stored text into the pages: Escape serves plain text and attribute
 * values, UrlPath makes a relative file path usable as a link, and HtmlScriptString prepares a
 * value for a script string inside an attribute by escaping it for the script first and then for
 * the page.
 */
#include "site/html.h"

namespace brantovel {

namespace {

// Replaces the characters of `special` by their entities; every other byte
// (Windows-1252 letters included) stays as it is.
std::string Escape(std::string_view value, bool quote) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Without quote a double quote falls through to default and is copied as it is, so
            // HtmlText("a\"b") keeps the quote while HtmlAttribute gives "a&quot;b".
            case '"':
                if (quote) { out += "&quot;"; break; }
                [[fallthrough]];
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string HtmlText(std::string_view value) { return Escape(value, false); }

std::string HtmlAttribute(std::string_view value) { return Escape(value, true); }

std::string UrlPath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        // Only these bytes are encoded: a space and every byte from 0x80 up pass unchanged, so
        // "Berg #2.htm" becomes "Berg %232.htm".
        if (b < 0x20 || c == '%' || c == '#' || c == '?' || c == '\'' || c == '"' || c == '\\') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string HtmlScriptString(std::string_view value) {
    std::string script;
    script.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '\\': script += "\\\\"; break;
            // Quotes become hex escapes rather than \' or \", so no raw quote is left to end the
            // surrounding attribute, whichever quote it uses.
            case '\'': script += "\\x27"; break;
            case '"': script += "\\x22"; break;
            case '\r': script += "\\r"; break;
            case '\n': script += "\\n"; break;
            default: script += c;
        }
    }
    // The page escaping comes last because the browser decodes entities before the script reads
    // the string, so "&" reaches the script unchanged.
    return HtmlText(script);
}

}  // namespace brantovel
