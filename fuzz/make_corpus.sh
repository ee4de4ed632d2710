#!/usr/bin/env bash
# Writes the seed inputs of the fuzzers into fuzz/corpus/NAME/ (checked in; run again after a
# change of the formats). Regression inputs of faults found by fuzzing live beside them as
# crash-*/regression-* files and are kept.
set -euo pipefail
cd "$(dirname "$0")"
C=corpus
mkdir -p $C/utf8_validate $C/clip_package $C/entry_file $C/list_loader $C/settings $C/dictionary

seed() { printf "$2" > "$C/$1"; }               # printf escapes: \xHH
gbk() { iconv -f UTF-8 -t GBK; }
utf16() { printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE; }

# UTF-8 checker: plain, Chinese, four-byte, and the refusals at sequence and chunk edges.
seed utf8_validate/ascii 'plain ASCII text that is longer than one sixteen-byte block\r\n'
seed utf8_validate/chinese '历史文本列表框，单击为复制到剪切板'
seed utf8_validate/four-byte 'a\xF0\x9F\x98\x80b\xF4\x8F\xBF\xBF'
seed utf8_validate/overlong '\xC0\xAF\xE0\x80\x80'
seed utf8_validate/surrogate 'abc\xED\xA0\x80'
seed utf8_validate/cut-at-chunk-edge '0123456789012345678901234567890123456789012345678901234567890\xE4\xB8'
seed utf8_validate/above-max '\xF4\x90\x80\x80'

# Packages: the empty one, a text record, registered names in every string form, the narrower
# integer forms, a lone surrogate in a name, bytes after the end marker.
seed clip_package/empty '\x01\x00'
seed clip_package/unicode-text '\x01\x02\x0D\x06\x00\x02\x06a\x00b\x00\x00\x00\x00'
seed clip_package/html-format '\x01\x04\xF0\xC0\x00\x00\x06\x0BHTML Format\x02\x05<b>x\x00\x02\x10\x06\x00\x02\x04\x04\x08\x00\x00\x00'
seed clip_package/utf8-name '\x01\x04\xF1\xC0\x00\x00\x14\x06\x00\x00\x00\xE6\xA0\xBC\xE5\xBC\x8F\x02\x01\x7E\x00'
seed clip_package/utf16-name '\x01\x02\x0D\x12\x02\x00\x00\x00\x3C\x68\x0F\x5F\x02\x01\x7E\x00'
seed clip_package/long-ascii-name '\x01\x02\x0D\x0C\x03\x00\x00\x00RTF\x03\x00\x01\x41\x00'
seed clip_package/narrow-format '\x01\x02\xA5\x06\x00\x02\x01\x7E\x03\x00\xC0\x06\x00\x02\x01\x7F\x00'
seed clip_package/lone-surrogate-name '\x01\x02\x0D\x12\x02\x00\x00\x00\x41\x00\x00\xD8\x02\x01\x7E\x00'
seed clip_package/trailing-bytes '\x01\x02\x01\x06\x00\x02\x03hi\x00\x00\xFF\x13\x01\x02'

# Entry files in the three encodings, with blocks, a missing end, a repeated begin, the end-of-file
# byte of ANSI files, and a big-endian head that is refused.
printf '张春华\r\n[[begin]]\r\n第一行\r\n第二行\r\n[[end]]\r\nzhang\r\n' | gbk > $C/entry_file/ansi-block
printf 'before\x1aafter\r\n' > $C/entry_file/ansi-eof-byte
seed entry_file/utf8-block '\xEF\xBB\xBF一\r\n[[begin]]\r\n\r\ntwo\r\nlines\r\n[[end]]\r\n三\r\n'
seed entry_file/utf8-missing-end '\xEF\xBB\xBF[[begin]]\r\na\r\n [[begin]] \r\nb\r\n[[begin]]'
seed entry_file/utf8-lone-breaks '\xEF\xBB\xBFa\rb\nc\r\r\n\r\n'
seed entry_file/utf8-damaged '\xEF\xBB\xBFok\r\n\xE4\xB8\r\n'
printf '甲\r\n[[begin]]\r\n乙\r\n丙\r\n[[end]]\r\n\r\n' | utf16 > $C/entry_file/utf16-block
seed entry_file/big-endian '\xFE\xFF\x00a'
cp $C/entry_file/* $C/list_loader/

# Settings: the shipped file, one cut short, one with a damaged whole-line number, extremes.
cp ../assets/AppFolder/set $C/settings/shipped
head -n 10 ../assets/AppFolder/set > $C/settings/cut-short
sed '4s/.*/x/' ../assets/AppFolder/set > $C/settings/damaged-line-4
sed 's/^-\?[0-9]\+\r$/2147483647\r/' ../assets/AppFolder/set > $C/settings/all-max

# The dictionary's table: a small one, made by the build's own tool from a few entries written here.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -I../src ../tools/make_dictionary.cpp ../src/language/dictionary_builder.cpp \
  ../src/language/dictionary_format.cpp ../src/base/text.cpp ../src/base/utf8_validate.cpp ../src/base/files.cpp \
  -o "$work/make_dictionary"
printf '#! date=2024-01-02T03:04:05Z\n你好 你好 [ni3 hao3] /hello/hi/\n世界 世界 [shi4 jie4] /world/\n'\
'電腦 电脑 [dian4 nao3] /computer/\n電 电 [dian4] /electricity/\nAA制 AA制 [A A zhi4] /to split the bill/\n'\
'查 查 [cha2] /to check/to look up/\n' > "$work/small.u8"
"$work/make_dictionary" "$work/small.u8" $C/dictionary/small-table >/dev/null
