// Build-time generator of the AppFolder's own media: short distinct sound cues (PCM wave files),
// the program's icons and the introduction "首次启动介绍.liu" (a package file made from
// assets/texts), plus the folder layout the program expects. Run by the Windows build with the
// AppFolder and the assets folder as its arguments; fails when a source text is missing.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void put16(std::string& s, std::uint16_t v) { s.push_back(char(v & 0xFF)); s.push_back(char(v >> 8)); }
void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

struct Note { double hz; int ms; };

// 16-bit mono 22050 Hz; each note has a short attack and decay so cues do not click.
std::string wave(const std::vector<Note>& notes) {
    const int rate = 22050;
    std::vector<std::int16_t> samples;
    for (const Note& n : notes) {
        const int count = rate * n.ms / 1000;
        for (int i = 0; i < count; ++i) {
            double env = std::min(1.0, std::min(i / (rate * 0.005), (count - i) / (rate * 0.02)));
            double v = n.hz > 0 ? std::sin(2 * M_PI * n.hz * i / rate) * 0.35 * env : 0.0;
            samples.push_back(static_cast<std::int16_t>(v * 32767));
        }
    }
    std::string s = "RIFF";
    put32(s, 36 + samples.size() * 2);
    s += "WAVEfmt ";
    put32(s, 16); put16(s, 1); put16(s, 1); put32(s, rate); put32(s, rate * 2); put16(s, 2); put16(s, 16);
    s += "data";
    put32(s, samples.size() * 2);
    for (auto v : samples) put16(s, static_cast<std::uint16_t>(v));
    return s;
}

// A 32x32 32-bit icon: a rounded clipboard shape in the given colour.
std::string icon(std::uint32_t argb) {
    const int w = 32, h = 32;
    std::string img;
    put32(img, 40); put32(img, w); put32(img, h * 2); put16(img, 1); put16(img, 32);
    put32(img, 0); put32(img, w * h * 4 + h * 4); put32(img, 0); put32(img, 0); put32(img, 0); put32(img, 0);
    for (int y = 0; y < h; ++y)          // bottom-up rows
        for (int x = 0; x < w; ++x) {
            const int row = h - 1 - y;
            bool board = x >= 5 && x <= 26 && row >= 4 && row <= 30;
            bool clip = x >= 11 && x <= 20 && row >= 1 && row <= 6;
            bool line = board && x >= 9 && x <= 22 && row >= 11 && (row - 11) % 5 == 0;
            std::uint32_t c = 0;
            if (clip) c = 0xFF606060;
            else if (line) c = 0xFFFFFFFF;
            else if (board) c = argb;
            put32(img, c);
        }
    for (int y = 0; y < h; ++y) put32(img, 0);  // AND mask: alpha decides
    std::string s;
    put16(s, 0); put16(s, 1); put16(s, 1);
    s.push_back(char(w)); s.push_back(char(h)); s.push_back(0); s.push_back(0);
    put16(s, 1); put16(s, 32); put32(s, img.size()); put32(s, 22);
    return s + img;
}

// A shell link (".lnk") to a local program: the header, the link information with the target's
// path, and the terminal block. Enough for the shell to resolve and start it.
std::string shortcut(const std::string& target) {
    std::string s;
    put32(s, 0x4C);  // header size
    for (int b : {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46})
        s.push_back(char(b));  // CLSID_ShellLink
    put32(s, 0x2 | 0x80);      // HasLinkInfo | IsUnicode
    put32(s, 0x20);            // the target's attributes: archive
    for (int i = 0; i < 6; ++i) put32(s, 0);  // creation, access and write times
    put32(s, 0);               // size
    put32(s, 0);               // icon index
    put32(s, 1);               // SW_SHOWNORMAL
    put16(s, 0);               // hotkey
    put16(s, 0); put32(s, 0); put32(s, 0);  // reserved

    std::string volume;
    put32(volume, 17); put32(volume, 3 /* fixed drive */); put32(volume, 0); put32(volume, 0x10);
    volume.push_back(0);       // no label
    const std::uint32_t headerSize = 0x1C;
    const std::uint32_t pathOffset = headerSize + static_cast<std::uint32_t>(volume.size());
    const std::uint32_t suffixOffset = pathOffset + static_cast<std::uint32_t>(target.size()) + 1;
    std::string info;
    put32(info, suffixOffset + 1);  // the whole link information
    put32(info, headerSize);
    put32(info, 0x1);               // VolumeIDAndLocalBasePath
    put32(info, headerSize);        // volume id
    put32(info, pathOffset);        // local base path
    put32(info, 0);                 // no network path
    put32(info, suffixOffset);      // empty common path suffix
    info += volume;
    info += target;
    info.push_back(0);
    info.push_back(0);
    s += info;
    put32(s, 0);  // terminal block
    return s;
}

void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

fs::path u8(const char* s) { return fs::path(reinterpret_cast<const char8_t*>(s)); }

// The code points of UTF-8 text (the source texts are the project's own, well formed).
std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void putUtf16(std::string& out, char32_t c) {
    if (c < 0x10000) {
        put16(out, static_cast<std::uint16_t>(c));
    } else {
        put16(out, static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
        put16(out, static_cast<std::uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

// One record of a package stream: the format number, its name (ASCII) and the block.
void putRecord(std::string& out, std::uint16_t format, const std::string& name, const std::string& block) {
    out.push_back(format < 0x80 ? '\x02' : '\x04');  // the 1- or 4-byte integer
    if (format < 0x80) out.push_back(static_cast<char>(format)); else put32(out, format);
    out.push_back('\x06');  // a short string
    out.push_back(static_cast<char>(name.size()));
    out += name;
    out.push_back('\x04');
    put32(out, static_cast<std::uint32_t>(block.size()));
    out += block;
}

// The introduction as the formatted view opens it: rich text (lines starting "# " are headings)
// and the same text as Unicode text.
std::string introductionPackage(const std::string& source) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\uc1\\pard\\f0\\fs21 ";
    std::string unicode;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool heading = line.rfind("# ", 0) == 0;
        if (heading) line.erase(0, 2);
        if (heading) rtf += "{\\b\\fs28 ";
        for (const char32_t c : codePoints(line)) {
            putUtf16(unicode, c);
            if (c == '\\' || c == '{' || c == '}') {
                rtf += '\\';
                rtf += static_cast<char>(c);
            } else if (c < 0x80) {
                rtf += static_cast<char>(c);
            } else {
                std::string units;
                putUtf16(units, c);
                for (std::size_t k = 0; k < units.size(); k += 2) {
                    const auto unit = static_cast<std::int16_t>(static_cast<unsigned char>(units[k]) |
                                                                (static_cast<unsigned char>(units[k + 1]) << 8));
                    rtf += "\\u" + std::to_string(unit) + "?";
                }
            }
        }
        if (heading) rtf += "}";
        rtf += "\\par\r\n";
        put16(unicode, '\r');
        put16(unicode, '\n');
    }
    rtf += "}";
    rtf.push_back('\0');
    put16(unicode, 0);
    std::string package(1, '\x01');
    putRecord(package, 0xC0F0, "Rich Text Format", rtf);
    putRecord(package, 13, "", unicode);
    package.push_back('\0');
    return package;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const fs::path app = argv[1];
    const fs::path assets = argv[2];
    const fs::path sounds = app / u8("音效");
    struct Cue { const char* name; std::vector<Note> notes; };
    const std::vector<Cue> cues = {
        {"增加条目.wav", {{1320, 45}}},
        {"拒绝添加重复.wav", {{330, 70}, {0, 20}, {330, 70}}},
        {"鸟叫.wav", {{2637, 40}, {3136, 40}, {2637, 40}, {3520, 60}}},
        {"出错.wav", {{220, 160}, {175, 200}}},
        {"报警.wav", {{880, 90}, {0, 30}, {880, 90}, {0, 30}, {880, 90}}},
        {"按键.wav", {{1760, 25}}},
        {"粘贴.wav", {{1175, 35}, {1568, 35}}},
        {"自动粘贴.wav", {{988, 40}, {1319, 40}}},
        {"海浪.wav", {{110, 150}, {98, 200}, {87, 250}}},
        {"填表模式双击后自动粘贴.wav", {{784, 40}, {988, 40}, {1175, 40}}},
        {"固定条目快捷键.wav", {{1047, 40}, {1397, 50}}},
        {"双击粘贴后自动下移一条并跳格.wav", {{1175, 35}, {880, 35}, {1175, 35}}},
        {"保密模式.wav", {{523, 80}, {392, 120}}},
        {"设为书签.wav", {{1568, 50}, {2093, 70}}},
        {"自动登录.wav", {{659, 50}, {784, 50}, {1047, 70}}},
        {"现在跳回第一行.wav", {{1047, 80}, {784, 80}, {523, 140}}},
        {"查找成功.wav", {{1319, 50}, {1760, 80}}},
        {"撤销所有书签.wav", {{2093, 50}, {1568, 70}}},
        {"托盘菜单剪切板监视无效.wav", {{440, 90}, {294, 130}}},
        {"开始翻译.wav", {{698, 50}, {880, 60}}},
        {"开启一键连续粘贴到底.wav", {{523, 60}, {659, 60}, {784, 60}, {1047, 90}}},
        {"关闭一键连续粘贴到底.wav", {{1047, 60}, {784, 60}, {659, 60}, {523, 90}}},
        {"图片保存.wav", {{1480, 40}, {1976, 60}}},
        {"全部删除.wav", {{392, 60}, {262, 60}, {196, 120}}},
        {"image图片组暂存.wav", {{1661, 40}}},
        {"image图片组单击.wav", {{1245, 30}}},
    };
    for (const Cue& c : cues) write(sounds / u8(c.name), wave(c.notes));

    write(app / u8("图标") / u8("系统托盘主图标.ico"), icon(0xFF2E8B57));
    write(app / u8("图标") / u8("Tessarin主图标.ico"), icon(0xFF3A6EA5));

    // An example of the program shortcut collection (the data box's examples are text files of
    // assets/AppFolder).
    const fs::path links = app / u8("程序快捷方式总集");
    write(links / u8("记事本.lnk"), shortcut("C:\\Windows\\notepad.exe"));
    write(links / u8("计算器.lnk"), shortcut("C:\\Windows\\System32\\calc.exe"));
    write(links / u8("系统工具") / u8("写字板.lnk"), shortcut("C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"));
    write(links / u8("系统工具") / u8("注册表编辑器.lnk"), shortcut("C:\\Windows\\regedit.exe"));

    {
        std::ifstream in(assets / u8("texts") / u8("首次启动介绍.txt"), std::ios::binary);
        if (!in) return 3;
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        write(app / u8("首次启动介绍.liu"), introductionPackage(source));
    }

    for (const char* dir : {"保存", "样例表格", "固定条目", "我的数据盒", "程序快捷方式总集", "自动登录设置",
                            "皮肤/精品皮肤包", "帮助", "图片保存", "自动备份", "废弃箱", "分类模板data"})
        fs::create_directories(app / u8(dir));
    return 0;
}
