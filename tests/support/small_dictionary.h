#pragma once
// A small dictionary in CC-CEDICT's text form, written for the tests (the program's own table is
// made from the real data at build time), and its table in a program folder.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/files.h"
#include "language/dictionary_builder.h"
#include "language/dictionary_format.h"

namespace tessarin::support {

inline constexpr std::string_view kSmallCedict =
    "# A dictionary for the tests\n"
    "#! date=2024-01-02T03:04:05Z\n"
    "你好 你好 [ni3 hao3] /hello/hi/\n"
    "世界 世界 [shi4 jie4] /world/\n"
    "個 个 [ge4] /individual/measure word for people and things/\n"
    "電腦 电脑 [dian4 nao3] /computer/\n"
    "電 电 [dian4] /electricity/electric/\n"
    "腦 脑 [nao3] /brain/\n"
    "哈囉 哈啰 [ha1 luo1] /(interjection) hello (loanword)/\n"
    "喂 喂 [wei4] /hello (answering the telephone)/hey/\n"
    "中國 中国 [Zhong1 guo2] /China/\n"
    "中 中 [Zhong1] /surname Zhong/\n"
    "中 中 [zhong1] /middle/centre/\n"
    "國 国 [guo2] /country/nation/\n"
    "綠 绿 [lu:4] /green/\n"
    "AA制 AA制 [A A zhi4] /to split the bill/\n"
    "卡拉OK 卡拉OK [ka3 la1 O K] /karaoke/\n"
    "查 查 [cha2] /to check/to look up/\n"
    "書 书 [shu1] /book/letter/\n"
    "快樂 快乐 [kuai4 le4] /happy/merry/\n"
    "頭兒 头儿 [tou2 r5] /boss/\r\n"
    "\n";

inline std::string smallDictionaryTable() { return buildDictionaryTable(parseCedict(kSmallCedict)); }

// The table as the program's folder holds it.
inline void writeSmallDictionary(const std::filesystem::path& appFolder) {
    writeFileAtomically(appFolder / std::filesystem::path(kDictionaryFileName), smallDictionaryTable());
}

}  // namespace tessarin::support
