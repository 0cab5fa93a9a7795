#include "app/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <variant>
#include <vector>

#include "text/files.h"
#include "text/names.h"
#include "text/text_file.h"

using namespace brantovel;

namespace fs = std::filesystem;

// The settings file is a registry export: each section is written under its
// full key ("[HKEY_CURRENT_USER\Software\Quenvar\Brantovel\6.00\OptiesAlgemeen]");
// on reading, the part after the last backslash names the section, so a
// header holding only the section name is read as well. Texts are
// Windows-1252 like every file of the program. Sections and values the
// program does not write (OptiesExtra, entries of a newer version) are kept.

namespace {

constexpr const char* kBaseKey = "HKEY_CURRENT_USER\\Software\\Quenvar\\Brantovel\\6.00\\";
constexpr const char* kFileHeader = "Windows Registry Editor Version 5.00";
constexpr const char* kExtraSection = "OptiesExtra";
// What the program keeps of its own besides the options.
constexpr const char* kWindowSection = "Venster";
constexpr const char* kLastImportFolder = "LaatsteInvoerMap";

using Field = std::variant<std::string Settings::*, bool Settings::*, std::int32_t Settings::*>;

struct Option {
    const char* section;
    const char* name;
    Field field;
};

// Every persistent option, section by section, in the order they are read and written.
const Option kOptions[] = {
    {"OptiesAlgemeen", "AfbeeldingBestanden", &Settings::AfbeeldingBestanden},
    {"OptiesAlgemeen", "BestandenPathUitvoer", &Settings::BestandenPathUitvoer},
    {"OptiesAlgemeen", "SjabloonRTFBestanden", &Settings::SjabloonRTFBestanden},
    {"OptiesBijInlezen", "AlleenBestandsnaamAfbeeldingInlezen", &Settings::AlleenBestandsnaamAfbeeldingInlezen},
    {"OptiesBijInlezen", "ControleOpJPGbestanden", &Settings::ControleOpJPGbestanden},
    {"OptiesBijInlezen", "ControleOpBMPbestanden", &Settings::ControleOpBMPbestanden},
    {"OptiesGedCom", "expGivnSpfxSurn", &Settings::expGivnSpfxSurn},
    {"OptiesGedCom", "expNmr", &Settings::expNmr},
    {"OptiesGedCom", "expNchi", &Settings::expNchi},
    {"OptiesGedCom", "expNoIndi", &Settings::expNoIndi},
    {"OptiesGedCom", "expNoFam", &Settings::expNoFam},
    {"OptiesGedCom", "expNoPubl", &Settings::expNoPubl},
    {"OptiesGedCom", "expLiving", &Settings::expLiving},
    {"OptiesGedCom", "NoIndiToevoegenBijNietOverledene", &Settings::NoIndiToevoegenBijNietOverledene},
    {"OptiesGedCom", "NoFamToevoegenBijNietOverledene", &Settings::NoFamToevoegenBijNietOverledene},
    {"OptiesGedCom", "expIdIndiToevoegen", &Settings::expIdIndiToevoegen},
    {"OptiesGedCom", "expIdFamToevoegen", &Settings::expIdFamToevoegen},
    {"OptiesGedCom", "AfbeeldingenPadToevoegen", &Settings::AfbeeldingenPadToevoegen},
    {"OptiesGedCom", "AfbeeldingennaamInKleineLetters", &Settings::AfbeeldingennaamInKleineLetters},
    {"OptiesUitvoer", "hdNoIndi", &Settings::hdNoIndi},
    {"OptiesUitvoer", "hdNoFam", &Settings::hdNoFam},
    {"OptiesUitvoer", "hdNoPubl", &Settings::hdNoPubl},
    {"OptiesUitvoer", "hdLiving", &Settings::hdLiving},
    {"OptiesUitvoer", "AfbeeldingWeergeven", &Settings::AfbeeldingWeergeven},
    {"OptiesUitvoer", "BronNietVermelden", &Settings::BronNietVermelden},
    {"OptiesUitvoer", "GeenVoetnootBijUitvoerNaarHLPbestanden", &Settings::GeenVoetnootBijUitvoerNaarHLPbestanden},
    {"OptiesWeergave", "DatumAanpassen", &Settings::DatumAanpassen},
    {"OptiesWeergave", "AfblijvenGroot", &Settings::AfblijvenGroot},
    {"OptiesWeergave", "RoepnaamGroot", &Settings::RoepnaamGroot},
    {"OptiesWeergave", "VoornamenGroot", &Settings::VoornamenGroot},
    {"OptiesWeergave", "VoorzetselsGroot", &Settings::VoorzetselsGroot},
    {"OptiesWeergave", "AchternaamGroot", &Settings::AchternaamGroot},
    {"OptiesWeergave", "PlaatsnamenGroot", &Settings::PlaatsnamenGroot},
};

// Read only; their defaults are those of a fresh Settings record.
std::string Settings::* const kExtraOptions[] = {
    &Settings::miWidth, &Settings::miHeight, &Settings::inCols, &Settings::bppWidth, &Settings::bppHeight,
};
constexpr const char* kExtraNames[] = {"miWidth", "miHeight", "inCols", "bppWidth", "bppHeight"};

// Section and value names ignore case, as in the registry.
bool SameName(std::string_view a, std::string_view b) { return EqualsIgnoringCase(a, b); }
std::string NameKey(std::string_view name) { return LowerAscii(name); }

// A settings file is small; anything larger is no settings file of ours and
// counts as damaged.
constexpr std::uintmax_t kMostSettingsBytes = 16 * 1024 * 1024;

// ---- The file as sections of named values; each value keeps its text
// after "=" exactly as it stands in the file, so unknown kinds survive.
// Names are found through an index, so a file of many values loads in
// proportion to its size.

struct RegValue {
    std::string name;
    std::string data;
};

struct RegSection {
    std::string name;
    std::vector<RegValue> values;
    std::unordered_map<std::string, std::size_t> index;  // by NameKey
};

struct RegFile {
    std::vector<RegSection> sections;
    std::unordered_map<std::string, std::size_t> index;  // by NameKey
};

RegSection* FindSection(RegFile& file, std::string_view name) {
    const auto it = file.index.find(NameKey(name));
    return it == file.index.end() ? nullptr : &file.sections[it->second];
}

RegSection& Section(RegFile& file, std::string_view name) {
    const auto [it, added] = file.index.try_emplace(NameKey(name), file.sections.size());
    if (added) file.sections.push_back(RegSection{std::string(name), {}, {}});
    return file.sections[it->second];
}

RegValue* FindValue(RegSection& section, std::string_view name) {
    const auto it = section.index.find(NameKey(name));
    return it == section.index.end() ? nullptr : &section.values[it->second];
}

// A later value of the same name replaces the earlier one in its place.
void PutValue(RegSection& section, std::string_view name, std::string data) {
    const auto [it, added] = section.index.try_emplace(NameKey(name), section.values.size());
    if (added)
        section.values.push_back({std::string(name), std::move(data)});
    else
        section.values[it->second].data = std::move(data);
}

// Sections of the same name are merged on loading, so the first is the only one.
const RegValue* FindValue(RegFile& file, std::string_view section, std::string_view name) {
    RegSection* s = FindSection(file, section);
    return s ? FindValue(*s, name) : nullptr;
}

// A quoted text with \\ and \" escapes, starting at text[at]; at ends after
// the closing quote.
std::optional<std::string> ReadQuoted(std::string_view text, std::size_t& at) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    std::string result;
    for (++at; at < text.size(); ++at) {
        if (text[at] == '"') return ++at, result;
        if (text[at] == '\\' && at + 1 < text.size()) ++at;
        result += text[at];
    }
    return std::nullopt;
}

std::string Quoted(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') result += '\\';
        result += c;
    }
    return result + '"';
}

std::optional<std::string> StringData(std::string_view data) {
    std::size_t at = 0;
    auto text = ReadQuoted(data, at);
    if (!text || !Trim(data.substr(at)).empty()) return std::nullopt;
    return text;
}

std::optional<std::uint32_t> DwordData(std::string_view data) {
    constexpr std::string_view kPrefix = "dword:";
    const std::string trimmed = Trim(data);
    if (trimmed.size() <= kPrefix.size() || trimmed.size() > kPrefix.size() + 8 ||
        !SameName(std::string_view(trimmed).substr(0, kPrefix.size()), kPrefix))
        return std::nullopt;
    std::uint32_t value = 0;
    const char* begin = trimmed.data() + kPrefix.size();
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(begin, end, value, 16);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// "hex:2f,74,6d,70": bytes as a binary value; the continuation lines of a
// long one were joined on reading.
std::optional<std::string> BinaryData(std::string_view data) {
    constexpr std::string_view kPrefix = "hex:";
    const std::string trimmed = Trim(data);
    if (trimmed.size() < kPrefix.size() || !SameName(std::string_view(trimmed).substr(0, kPrefix.size()), kPrefix))
        return std::nullopt;
    std::string hex;  // the digits and commas
    for (const char c : std::string_view(trimmed).substr(kPrefix.size()))
        if (c != '\\' && static_cast<unsigned char>(c) > ' ') hex += c;
    std::string bytes;
    for (std::size_t at = 0; at < hex.size();) {
        const std::size_t comma = std::min(hex.find(',', at), hex.size());
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(hex.data() + at, hex.data() + comma, value, 16);
        if (comma - at < 1 || comma - at > 2 || error != std::errc() || stop != hex.data() + comma) return std::nullopt;
        bytes += char(value);
        at = comma + 1;
    }
    return bytes;
}

std::string BinaryText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += ',';
        text += kHex[static_cast<unsigned char>(bytes[i]) >> 4];
        text += kHex[static_cast<unsigned char>(bytes[i]) & 0xF];
    }
    return text;
}

std::string DwordText(std::uint32_t value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "dword:00000000";
    for (int i = 0; i < 8; ++i) text[text.size() - 1 - i] = kHex[(value >> (4 * i)) & 0xF];
    return text;
}

// Whatever cannot be read is left out: a damaged file gives defaults, never
// an error. Only a regular file of a settings file's size is read, so a pipe
// or a device in its place can neither stop the start nor fill the memory.
RegFile LoadFile() {
    RegFile file;
    std::string bytes;
    if (!InputFile(SettingsFile()).ReadAll(bytes, kMostSettingsBytes)) return file;
    RegSection* section = nullptr;
    std::string_view rest = bytes, line;
    const auto nextLine = [&] {
        if (rest.empty()) return false;
        const std::size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    };
    while (nextLine()) {
        const std::string trimmed = Trim(line);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            const std::string key = trimmed.substr(1, trimmed.size() - 2);
            const std::string name = Trim(key.substr(key.find_last_of('\\') + 1));
            section = nullptr;
            if (key.empty() || key.front() == '-' || name.empty()) continue;  // a deletion or no name
            section = &Section(file, name);
            continue;
        }
        std::size_t at = 0;
        const auto name = ReadQuoted(trimmed, at);
        if (!section || !name || at >= trimmed.size() || trimmed[at] != '=') continue;
        std::string data = trimmed.substr(at + 1);
        // Binary kinds run on over lines that end in a backslash.
        while (!data.empty() && data.front() != '"' && data.back() == '\\' && nextLine()) {
            data += "\r\n";
            data += line;
        }
        PutValue(*section, *name, std::move(data));
    }
    return file;
}

void SetValue(RegFile& file, const char* sectionName, const char* name, std::string data) {
    PutValue(Section(file, sectionName), name, std::move(data));
}

// The file a write goes to: through links, so that a settings file kept
// elsewhere under a link stays there and the link stays a link.
fs::path WriteTarget(fs::path file) {
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(file, ec)); ++hops) {
        const fs::path to = fs::read_symlink(file, ec);
        if (ec) break;
        file = to.is_absolute() ? to : file.parent_path() / to;
    }
    return file;
}

// Written beside the old file and renamed over it, so an interrupted write
// never leaves a half file; every failure is swallowed.
void SaveFile(const RegFile& file) {
    const fs::path target = WriteTarget(SettingsFile());
    fs::path temporary = target;
    temporary += ".tmp";
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::remove(temporary, ec);  // what an interrupted write left
    TextFile out;
    if (out.Create(temporary)) {
        out.Line(kFileHeader);
        for (const RegSection& section : file.sections) {
            out.Line();
            out.Line(std::string("[") + kBaseKey + section.name + "]");
            for (const RegValue& v : section.values) out.Line(Quoted(v.name) + "=" + v.data);
        }
    }
    if (out.Close()) fs::rename(temporary, target, ec);
    if (ec || out.Failed()) fs::remove(temporary, ec);
}

std::optional<bool> ReadBoolText(std::string_view text) {
    const std::string word = LowerAscii(Trim(text));
    if (word == "true" || word == "ja") return true;
    if (word == "false" || word == "nee") return false;
    long long number = 0;
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (word.empty() || error != std::errc() || stop != word.data() + word.size()) return std::nullopt;
    return number != 0;
}

std::optional<std::int32_t> ReadIntegerText(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::int32_t number = 0;
    const auto [stop, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    if (trimmed.empty() || error != std::errc() || stop != trimmed.data() + trimmed.size()) return std::nullopt;
    return number;
}

// A value given as text into a field of a record: a text as it is, a
// boolean or number read; false when it does not read.
template <typename Record, typename Member>
bool SetFieldFromText(Record& record, const Member& member, const std::string& value) {
    return std::visit([&](auto field) {
        using T = std::remove_reference_t<decltype(record.*field)>;
        if constexpr (std::is_same_v<T, std::string>) {
            record.*field = value;
            return true;
        } else {
            const auto read = [&] {
                if constexpr (std::is_same_v<T, bool>) return ReadBoolText(value);
                else return ReadIntegerText(value);
            }();
            if (read) record.*field = *read;
            return read.has_value();
        }
    }, member);
}

// The search parameters of the command line, under the search dialog's own names.
using SearchField = std::variant<std::string SearchInput::*, bool SearchInput::*, int SearchInput::*>;
const std::pair<const char*, SearchField> kSearchInputs[] = {
    {"WelkeUitvoer", &SearchInput::WelkeUitvoer},
    {"BeginJaar", &SearchInput::BeginJaar},
    {"EindJaar", &SearchInput::EindJaar},
    {"AlleenAfwijkingen", &SearchInput::AlleenAfwijkingen},
    {"AfbeeldingPad", &SearchInput::AfbeeldingPad},
    {"ControleSamenstelling", &SearchInput::ControleSamenstelling},
    {"ControleJpg", &SearchInput::ControleJpg},
    {"ControleBmp", &SearchInput::ControleBmp},
    {"ControleCode", &SearchInput::ControleCode},
    {"CodeToevoeging", &SearchInput::CodeToevoeging},
};

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

}  // namespace

Settings& Opties() {
    static Settings settings;
    return settings;
}

fs::path UserFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const fs::path base = xdg && *xdg == '/' ? fs::path(xdg) : HomeFolder() / ".config";
    return base / "Quenvar" / "Brantovel";
}

fs::path SettingsFile() { return UserFolder() / "6.00.reg"; }

fs::path CacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const fs::path base = xdg && *xdg == '/' ? fs::path(xdg) : HomeFolder() / ".cache";
    return base / "Quenvar" / "Brantovel";
}

fs::path LastImportFolder() {
    RegFile file = LoadFile();
    const RegValue* value = FindValue(file, kWindowSection, kLastImportFolder);
    if (!value) return {};
    if (const auto text = StringData(value->data)) return ToPath(*text);
    if (const auto bytes = BinaryData(value->data)) return fs::path(*bytes);
    return {};
}

void RememberImportFolder(const fs::path& folder) {
    RegFile file = LoadFile();
    // A folder whose name the settings file's Windows-1252 cannot hold is kept as its bytes.
    const std::string text = FromPath(folder);
    SetValue(file, kWindowSection, kLastImportFolder,
             ToPath(text) == folder ? Quoted(text) : BinaryText(folder.native()));
    SaveFile(file);
}

void ReadSettings() {
    RegFile file = LoadFile();
    Settings& s = Opties();
    for (const Option& option : kOptions) {
        const RegValue* value = FindValue(file, option.section, option.name);
        const std::string_view data = value ? std::string_view(value->data) : std::string_view();
        // A value of another kind than its option reads as the option's default.
        std::visit([&](auto field) {
            using T = std::remove_reference_t<decltype(s.*field)>;
            if constexpr (std::is_same_v<T, std::string>) {
                s.*field = StringData(data).value_or(std::string());
            } else if constexpr (std::is_same_v<T, bool>) {
                s.*field = DwordData(data).value_or(0) != 0;
            } else {
                const auto dword = DwordData(data);
                s.*field = dword ? static_cast<std::int32_t>(*dword) : -1;
            }
        }, option.field);
    }
}

void WriteSettings() {
    RegFile file = LoadFile();
    const Settings& s = Opties();
    for (const Option& option : kOptions) {
        std::visit([&](auto field) {
            using T = std::remove_cvref_t<decltype(s.*field)>;
            if constexpr (std::is_same_v<T, std::string>)
                SetValue(file, option.section, option.name, Quoted(s.*field));
            else
                SetValue(file, option.section, option.name, DwordText(static_cast<std::uint32_t>(s.*field)));
        }, option.field);
    }
    SaveFile(file);
}

void ReadExtraSettings() {
    RegFile file = LoadFile();
    const Settings defaults;
    for (std::size_t i = 0; i < std::size(kExtraOptions); ++i) {
        const RegValue* value = FindValue(file, kExtraSection, kExtraNames[i]);
        const auto text = value ? StringData(value->data) : std::nullopt;
        Opties().*kExtraOptions[i] = text && !Trim(*text).empty() ? *text : defaults.*kExtraOptions[i];
    }
}

bool SetOptionFromText(const std::string& name, const std::string& value) {
    Settings& s = Opties();
    for (std::size_t i = 0; i < std::size(kExtraOptions); ++i) {
        if (SameName(name, kExtraNames[i])) {
            s.*kExtraOptions[i] = value;
            return true;
        }
    }
    for (const Option& option : kOptions)
        if (SameName(name, option.name)) return SetFieldFromText(s, option.field, value);
    return false;
}

bool SetSearchInputFromText(SearchInput& input, const std::string& name, const std::string& value) {
    for (const auto& [known, field] : kSearchInputs) {
        if (!SameName(name, known)) continue;
        SearchInput changed = input;
        if (!SetFieldFromText(changed, field, value) || changed.WelkeUitvoer < 0 || changed.WelkeUitvoer > 3)
            return false;
        input = changed;
        return true;
    }
    return false;
}
