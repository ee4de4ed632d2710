#pragma once
// The offline Chinese-English dictionary of the program's folder ("汉英词典.dat", made from
// CC-CEDICT): quick look-ups (F7), select-to-read and the translator use it whenever no online
// service is set. The table is mapped at the first look-up, not at start, and stays mapped; a
// missing or damaged file is told in one sentence and tried again at the next look-up.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "language/dictionary_lookup.h"
#include "language/dictionary_table.h"
#include "platform/file_mapping.h"

namespace tessarin {

// Each followed by the file's path and kDictionaryReinstall.
inline constexpr std::u16string_view kDictionaryMissing = u"找不到离线词典文件，无法查词：";
inline constexpr std::u16string_view kDictionaryDamaged = u"离线词典文件已损坏，无法查词：";
inline constexpr std::u16string_view kDictionaryUnreadable = u"无法读取离线词典文件，无法查词：";
inline constexpr std::u16string_view kDictionaryReinstall = u"。请重新安装本程序。";
// Followed by the text in quotes and "。".
inline constexpr std::u16string_view kDictionaryNothingFound = u"离线词典中没有找到：";
// The data's origin and licence, shown where the dictionary is named.
inline constexpr std::u16string_view kDictionaryAttribution =
    u"离线词典：CC-CEDICT（MDBG 发布，CC BY-SA 4.0 许可；详见“帮助\\汉英词典说明.txt”）";

class OfflineDictionary {
public:
    OfflineDictionary(FileMapping& files, std::filesystem::path file);
    ~OfflineDictionary();
    OfflineDictionary(const OfflineDictionary&) = delete;
    OfflineDictionary& operator=(const OfflineDictionary&) = delete;

    enum class Outcome {
        Found,         // the text lists the entries
        NothingFound,  // the text says so
        Unavailable,   // the table is missing or damaged; the text says so
    };
    struct Answer {
        Outcome outcome = Outcome::Unavailable;
        std::u16string text;
        bool found() const { return outcome == Outcome::Found; }
    };
    Answer lookUp(std::u16string_view text, const DictionaryLimits& limits = {});

    // The table, mapped now if it is not yet; nothing (and why not) when it cannot be.
    const DictionaryTable* table(std::u16string& whyNot);
    bool mapped() const { return table_.has_value(); }

private:
    void unmap();
    FileMapping& files_;
    std::filesystem::path file_;
    std::unique_ptr<MappedFile> mapping_;
    std::optional<DictionaryTable> table_;
};

}  // namespace tessarin
