#pragma once
// Numbers and digests that several outputs share.
#include <string>
#include <string_view>

namespace brantovel {

std::string PadNumber(long long value, int width);
std::string Md5Hex(std::string_view text);  // 32 upper-case hex digits

}  // namespace brantovel
