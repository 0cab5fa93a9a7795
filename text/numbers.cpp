/*
 * Pads numbers to a fixed width and turns a text into its MD5 digest in hex.
 */
#include "text/numbers.h"

#include <openssl/evp.h>

#include <algorithm>

namespace brantovel {

std::string PadNumber(long long value, int width) {
    const std::string digits = std::to_string(value);
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    // Only the last `width` digits are kept when the number is longer. For example, 123 at width 2
    // gives "23", 7 at width 2 gives "07", and a width of zero or less gives an empty text.
    if (digits.size() >= w) return digits.substr(digits.size() - w);
    return std::string(w - digits.size(), '0') + digits;
}

std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i) {
        // Each digest byte becomes two digits, the high four bits first.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace brantovel
