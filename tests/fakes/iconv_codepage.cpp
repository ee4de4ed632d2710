#include "fakes/iconv_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tessarin::fakes {

namespace {

struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    }
    ~Converter() { iconv_close(cd); }
};

}  // namespace

std::string IconvCodepage::toAnsi(std::u16string_view text) const {
    Converter c("GBK", "UTF-16LE");
    std::string out;
    // One character at a time so that an unmappable one becomes '?', as WideCharToMultiByte does.
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t units = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
        char in[4];
        for (std::size_t k = 0; k < units; ++k) {
            in[2 * k] = static_cast<char>(text[i + k] & 0xFF);
            in[2 * k + 1] = static_cast<char>(text[i + k] >> 8);
        }
        char buf[8];
        char* ip = in;
        char* op = buf;
        std::size_t il = units * 2, ol = sizeof buf;
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(c.cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1))
            out.push_back('?');
        else
            out.append(buf, op);
        i += units - 1;
    }
    return out;
}

std::u16string IconvCodepage::fromAnsi(std::string_view bytes) const {
    Converter c("UTF-16LE", "GBK");
    std::u16string out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char* ip = const_cast<char*>(bytes.data() + pos);
        std::size_t il = bytes.size() - pos;
        char buf[4096];
        char* op = buf;
        std::size_t ol = sizeof buf;
        std::size_t r = iconv(c.cd, &ip, &il, &op, &ol);
        for (char* p = buf; p + 1 < op; p += 2)
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8)));
        pos = bytes.size() - il;
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.push_back(u'\u30FB');  // an invalid byte decodes to the default character
            ++pos;
        }
    }
    return out;
}

}  // namespace tessarin::fakes
