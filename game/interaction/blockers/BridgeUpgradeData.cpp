/*
 * Turns the remote cost text into a list of bridge levels. ParseLevels first joins lines into
 * records, then ReadRecord splits each record into pairs of resource and count. Bad input is
 * logged or passed over and there is no error result, so an import can come back shorter than its
 * text. Only ParceCSV changes the stored table.
 */
#include "game/interaction/blockers/BridgeUpgradeData.h"

#include "engine/core/Log.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<int> WholeNumber(const std::string& text) {
    const std::string trimmed = Trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [at, error] = std::from_chars(trimmed.data(), end, value);
    // The whole trimmed text has to be one int: " 12 " gives 12, while an empty text or a number
    // too large for int gives nullopt. from_chars stops at a foreign character without an error,
    // so comparing at with end is what refuses "12x" and "1.5".
    if (trimmed.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    // getline drops an empty last part: "a," has two fields.
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// One record's pairs; a bad pair is logged and skipped.
BridgeUpgradeData::UpgradeLevel ReadRecord(const std::string& record, const NamedKeyList& keys) {
    BridgeUpgradeData::UpgradeLevel level;
    const std::vector<std::string> fields = Split(record, ',');
    // The bound needs both halves of a pair. "1,3 - Wood,20" has three fields: i = 1 reads index 3
    // and count 20, then i = 3 ends the loop.
    for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
        const std::string& resource = fields[i];
        const std::optional<int> index = WholeNumber(resource.substr(0, resource.find('-')));
        const std::optional<int> count = WholeNumber(fields[i + 1]);
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= keys.size()) {
            engine::Log::Warning("bridge cost import: resource field '{}' names no resource of "
                                 "the {} keys; its pair is skipped",
                                 Trim(resource), keys.size());
            continue;
        }
        if (!count || *count <= 0) {
            engine::Log::Warning("bridge cost import: count '{}' of '{}' is not a whole number "
                                 "above 0; its pair is skipped",
                                 Trim(fields[i + 1]), Trim(resource));
            continue;
        }
        level.resources.Set(keys[static_cast<std::size_t>(*index)].value, *count);
    }
    // Field 0 plus whole pairs makes an odd number of fields, so an even number means one is left
    // over. A mere trailing comma leaves an empty one, which gets no warning.
    if (fields.size() > 1 && fields.size() % 2 == 0 && !Trim(fields.back()).empty()) {
        engine::Log::Warning("bridge cost import: resource field '{}' has no count; skipped",
                             Trim(fields.back()));
    }
    return level;
}

} // namespace

std::vector<BridgeUpgradeData::UpgradeLevel>
BridgeUpgradeData::ParseLevels(const std::string& remoteText, const NamedKeyList& keys) {
    std::vector<std::string> records;
    bool header = true;
    for (const std::string& raw : Split(remoteText, '\n')) {
        if (header) {
            header = false;
            continue;
        }
        const std::string line =
            raw.empty() || raw.back() != '\r' ? raw : raw.substr(0, raw.size() - 1);
        if (Trim(line).empty()) {
            continue;
        }
        if (line.front() == ',') {
            if (records.empty()) {
                engine::Log::Warning("bridge cost import: line '{}' continues no level; skipped",
                                     line);
                continue;
            }
            // The line's own leading comma becomes the separator: "1,3 - Wood,20" and ",4 -
            // Stone,5" join into one record of two pairs. A blank line between them does not end
            // the record.
            records.back() += line;
            continue;
        }
        records.push_back(line);
    }
    std::vector<UpgradeLevel> levels;
    for (const std::string& record : records) {
        UpgradeLevel level = ReadRecord(record, keys);
        if (level.resources.Empty()) {
            engine::Log::Warning("bridge cost import: level '{}' has no resource left; dropped",
                                 record);
            continue;
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

// Text without a usable record, an empty one included, leaves the table empty; the old levels are
// not kept.
void BridgeUpgradeData::ParceCSV(const std::string& remoteText, const NamedKeyList& keys) {
    upgradeData = ParseLevels(remoteText, keys);
}
