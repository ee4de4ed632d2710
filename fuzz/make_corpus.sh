#!/usr/bin/env bash
# Writes the seed inputs of the fuzzers into fuzz/corpus/NAME/ (checked in; run again after a
# change of the formats). Regression inputs of faults found by fuzzing live beside them as
# crash-*/regression-* files and are kept.
set -euo pipefail
cd "$(dirname "$0")"
C=corpus
mkdir -p $C/utf8_validate $C/clip_package $C/entry_file $C/list_loader $C/settings $C/dictionary $C/xlsx $C/csv $C/rtf \
  $C/html $C/stream_file $C/login_ini $C/skin_file $C/extension_settings $C/translator_answers $C/list_database \
  $C/template_database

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

# Spreadsheets. .xlsx: a whole workbook (deflated parts), and the parts alone (sheet, shared
# strings, styles, NUL between them) that the harness puts in a workbook: inline and shared
# strings, numbers in date and custom formats, cells without references, phonetic runs, escapes.
python3 - "$C/xlsx" <<'PY'
import sys, zipfile, io
out = sys.argv[1]
NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
sheet = ('<worksheet %s><dimension ref="A1:C3"/><sheetData>'
         '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>内联</t></is></c>'
         '<c r="C1"><v>3.5</v></c></row>'
         '<row r="2"><c r="A2" s="1"><v>45000</v></c><c r="B2" t="b"><v>1</v></c><c t="str"><v>a_x000D_b</v></c></row>'
         '<row><c t="e"><v>#N/A</v></c><c s="2"><v>-0.125</v></c></row></sheetData></worksheet>') % NS
shared = ('<sst %s count="2"><si><t>共享</t><rPh><t>きょう</t></rPh></si><si><r><t>富</t></r><r><t>文本</t></r></si></sst>') % NS
styles = ('<styleSheet %s><numFmts><numFmt numFmtId="164" formatCode="0.00%%;[Red]-0.00%%"/></numFmts>'
          '<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>') % NS
def workbook(path):
    z = io.BytesIO()
    with zipfile.ZipFile(z, 'w', zipfile.ZIP_DEFLATED) as f:
        # Fixed member times: the seed is the same on every run.
        writestr = lambda name, data: f.writestr(zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED)
        writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % REL)
        writestr('xl/workbook.xml', '<workbook %s xmlns:r="%s"><workbookPr date1904="0"/><bookViews><workbookView activeTab="0"/>'
                   '</bookViews><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>' % (NS, REL))
        writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
                   '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
                   '<Relationship Id="rId3" Type="%s/styles" Target="styles.xml"/></Relationships>' % (REL, REL, REL))
        writestr('xl/worksheets/sheet1.xml', sheet)
        writestr('xl/sharedStrings.xml', shared)
        writestr('xl/styles.xml', styles)
    open(path, 'wb').write(z.getvalue())
workbook(out + '/workbook')
open(out + '/parts-all', 'wb').write((sheet + '\0' + shared + '\0' + styles).encode())
open(out + '/parts-sheet-only', 'wb').write(('<worksheet %s><sheetData><row r="1048576"><c r="XFD1048576" t="inlineStr">'
    '<is><t xml:space="preserve"> x </t></is></c></row></sheetData></worksheet>' % NS).encode())
open(out + '/parts-doctype', 'wb').write(b'<!DOCTYPE x [<!ENTITY a "aaaa">]><worksheet><sheetData/></worksheet>')
PY

# CSV: quoted fields with breaks and quotes, ragged rows, a byte order mark, GBK, lone CRs.
seed csv/quoted '\xEF\xBB\xBFname,"say ""hi""","two\r\nlines"\r\n1,,3\r\n'
seed csv/ragged 'a\n\nb,c,d\r\n,,\r"x"y,"unclosed'
printf '张三,北京\r\n李四,"上海,浦东"\r\n' | gbk > $C/csv/gbk

# Rich text: WordPad's shape (font table in GBK, colours, \u with its fallback), Word's
# destinations the reader skips (pictures, fields, document information), nesting.
cat > $C/rtf/wordpad <<'RTF'
{\rtf1\ansi\ansicpg936\deff0\nouicompat{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f1\fswiss\fcharset0 Arial;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}
\viewkind4\uc1\pard\lang2052\f0\fs24\'d6\'d0\'ce\'c4 \cf1\b bold\b0\cf0  \i italic\i0  \ul under\ulnone\par
\f1\fs36\cf2 Big \u20013?\u25991?\tab x\line y\par
}
RTF
cat > $C/rtf/word <<'RTF'
{\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}}{\*\generator Word;}{\info{\title t}}
{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}{\pict\pngblip 89504e47}\uc2\u-3913??\'41
{\*\unknown skip}{\b\i nested {\ul deeper}}\par}
RTF
seed rtf/cut '{\\rtf1{\\fonttbl{\\f0 A;}}\\f9\\fs-5\\cf99 text\\'

# HTML: declared charsets (GBK bytes, UTF-8), byte order marks, entities, styles, a clipboard
# "HTML Format" block with its fragment markers.
printf '<html><head><meta charset="gb2312"></head><body><b>粗体</b><font color="red" size="+2">大</font>&amp;&#x4E2D;&nbsp;</body></html>' | gbk > $C/html/gbk-declared
seed html/utf8-styles '\xEF\xBB\xBF<p style="font-weight:bold;font-size:14pt;color:#00f;font-family:\x27SimSun\x27,serif">a<br>b</p><pre>  x\n  y</pre><table><tr><td>1</td><td>2</td></tr></table>'
printf '<i>斜体</i> &lt;tag&gt; &copy;' | iconv -f UTF-8 -t UTF-16LE | { printf '\xFF\xFE'; cat; } > $C/html/utf16
python3 - "$C/html/clipboard-block" <<'PY'
import sys
sys.path.insert(0, '.')
from html_format import block
open(sys.argv[1], 'wb').write(block('<u>frag</u> &amp; 片段'.encode()))
PY

# Stream files: packages with rich text, with HTML, with Unicode text only.
python3 - "$C/stream_file" <<'PY'
import sys, struct
out = sys.argv[1]
def integer(v):
    if -128 <= v <= 127: return b'\x02' + struct.pack('<b', v)
    if -32768 <= v <= 32767: return b'\x03' + struct.pack('<h', v)
    return b'\x04' + struct.pack('<i', v)
def record(fmt, name, data):
    n = name.encode('ascii')
    return integer(fmt if fmt < 0x8000 else fmt) + b'\x06' + bytes([len(n)]) + n + integer(len(data)) + data
def package(*records): return b'\x01' + b''.join(records) + b'\x00'
text = '流文件\r\n第二行'.encode('utf-16-le') + b'\0\0'
rtf = rb'{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\b rich\b0 text\par}' + b'\0'
sys.path.insert(0, '.')
from html_format import block
html = block(b'<b>web</b>')
open(out + '/rich-text', 'wb').write(package(record(13, '', text), record(0xC0A1, 'Rich Text Format', rtf)))
open(out + '/html', 'wb').write(package(record(0xC0B2, 'HTML Format', html), record(13, '', text)))
open(out + '/text-only', 'wb').write(package(record(13, '', text), record(1, '', b'ansi\0')))
PY

# The auto-login file: the shipped one, GBK, UTF-16, quoted and already protected values, keys
# before any section, repeated sections.
cp ../assets/AppFolder/自动登录设置/自动登录设置.ini $C/login_ini/shipped
printf '[邮箱]\r\n用户=张三\r\n密码="  p=w "\r\n;注释\r\n[邮箱]\r\n用户=另一个\r\n' | gbk > $C/login_ini/gbk
printf '[站]\r\nuser=a\r\npass={TessarinDPAPI}c2VhbGVkOmNiYQ==\r\n' | iconv -f UTF-8 -t UTF-16LE | { printf '\xFF\xFE'; cat; } > $C/login_ini/utf16
seed login_ini/odd 'key=before\n[ a ]\n =empty name\n[b\nx=\x27q\x27\nbare line\n'

# Skin files: the program's own, one with a missing key and a comment, damaged ones.
seed skin_file/full '\xEF\xBB\xBF[皮肤]\r\n名称=我的皮肤\r\n窗口=#FFFFFF\r\n窗口文字=#000000\r\n列表=#F0F0F0\r\n列表文字=#000000\r\n选中=#3399FF\r\n选中文字=#FFFFFF\r\n书签=#FFFF00\r\n书签文字=#000000\r\n按钮=#E0E0E0\r\n按钮文字=#000000\r\n编辑框=#FFFFFF\r\n编辑框文字=#000000\r\n'
seed skin_file/partial '; 注释\n[其他]\n窗口=#123456\n[皮肤]\n列表 = #abcdef \n'
seed skin_file/damaged '[皮肤]\n窗口=red\n'

# "扩展设置.ini": the shipped file, every key with values out of range, unknown lines kept,
# sections repeated and cased differently.
cp ../assets/AppFolder/扩展设置.ini $C/extension_settings/shipped
seed extension_settings/all-keys '\xEF\xBB\xBF[剪切板]\r\n单次复制上限MB=4096\r\n本次运行总上限MB=16\r\n[加密]\r\n高强度加密格式=1\r\n[图片]\r\n无损PNG格式保存=0\r\n[翻译]\r\n翻译引擎=1\r\nLibreTranslate地址=http://127.0.0.1:5000\r\n超时秒数=0\r\n[皮肤]\r\n跟随系统深色模式=x\r\n'
seed extension_settings/unknown-lines '; kept\n[Other]\nx=1\n[翻译]\n[翻译]\n默认AppID=  A B  \n# also kept\n'

# The translator's answers: V2 XML (with a declaration, entities), LibreTranslate JSON (escapes,
# an error, nesting), the quick lookup's text, the AppID file.
seed translator_answers/v2 '\xEF\xBB\xBF<?xml version="1.0"?><string xmlns="http://schemas.microsoft.com/2003/10/Serialization/">你好 &amp; &#x4E16;&#30028;</string>'
seed translator_answers/libre '{"detectedLanguage":{"confidence":90.0,"language":"en"},"alternatives":["a",1,true,null],"translatedText":"\\u4f60\\u597d\\n\\"q\\""}'
seed translator_answers/libre-error '{"error":"Invalid API key"}'
seed translator_answers/lookup '[[["你好","hello",null,null,1]],null,"en"]]]trailing\r\nline'
seed translator_answers/appid '[My_Bing_AppID]\r\nAppID = 5F1A0C77E2B94D03\r\n'

# Databases: whole files made with the program's tables, and rows for the harnesses to write.
python3 - "$C" <<'PY'
import sys, sqlite3, os, struct
C = sys.argv[1]
def make(path, script, rows_sql, rows):
    if os.path.exists(path): os.remove(path)
    db = sqlite3.connect(path)
    db.executescript(script)
    db.executemany(rows_sql, rows)
    db.commit(); db.close()
text = '库\r\n'.encode('utf-16-le') + b'\0\0'
pkg = b'\x01\x02\x0d\x06\x00\x02' + bytes([len(text)]) + text + b'\x00'
make(C + '/list_database/list.db',
     'CREATE TABLE "Tessarin流格式保存表" (id INTEGER PRIMARY KEY, liuyou INTEGER NOT NULL DEFAULT 0, memo TEXT NOT NULL DEFAULT \'\', liu BLOB)',
     'INSERT INTO "Tessarin流格式保存表" (liuyou, memo, liu) VALUES (?, ?, ?)',
     [(0, '第一条', None), (1, '库', pkg), (1, 'damaged package', b'\x01\x09'), (0, '', None)])
make(C + '/list_database/other-table.db', 'CREATE TABLE t (a)', 'INSERT INTO t VALUES (?)', [(1,)])
open(C + '/list_database/access', 'wb').write(b'\x00\x01\x00\x00Standard Jet DB\x00' + b'\x00' * 100)
# Rows: flags (1: has a package, 2: no package bytes), the text's bytes, the package's bytes.
def row(flags, memo, blob=b''): return bytes([flags, len(memo)]) + memo + bytes([len(blob)]) + blob
open(C + '/list_database/rows', 'wb').write(row(0, 'a'.encode()) + row(1, '库'.encode(), pkg) + row(1, b'x', b'\x01\x02') +
                                              row(0, b'\xC4\xE3GBK'))
make(C + '/template_database/tree.db',
     'CREATE TABLE Dir (ID INTEGER PRIMARY KEY, PID INTEGER NOT NULL DEFAULT 0, Caption TEXT NOT NULL DEFAULT \'\', '
     'mytext TEXT NOT NULL DEFAULT \'\'); CREATE INDEX Dir_PID ON Dir (PID);',
     'INSERT INTO Dir VALUES (?, ?, ?, ?)',
     [(1, 0, '常用', ''), (2, 1, '地址', '北京市'), (3, 1, '电话', '010-1234'), (4, 0, '空', '')])
make(C + '/template_database/no-columns.db', 'CREATE TABLE Dir (ID, Name)', 'INSERT INTO Dir VALUES (?, ?)', [(1, 'x')])
# Rows: number, parent number (signed bytes), caption, data: a chain, a cycle, a self-parent, an orphan.
def node(i, p, cap, data=b''): return struct.pack('bb', i, p) + bytes([len(cap)]) + cap + bytes([len(data)]) + data
open(C + '/template_database/rows', 'wb').write(node(1, 0, b'a') + node(2, 1, b'b', b'data') + node(3, 4, b'c') +
                                                  node(4, 3, b'd') + node(5, 5, b'self') + node(6, 99, b'orphan') +
                                                  node(-7, 2, '负'.encode()))
PY
