#pragma once
// The find dialog and the formatted view's editor as fakes: the dialog records how it was asked
// to show and close; the editor keeps its document as rich text and copies it to the clipboard
// in the formats a rich-text editor offers (rich text and Unicode text).
#include <string>

#include "listtools/entry_finder.h"
#include "listtools/formatted_view.h"
#include "listtools/rich_text.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"

namespace tessarin::fakes {

class FakeFindTextDialog final : public FindTextDialog {
public:
    void show() override {
        open = true;
        ++shows;
    }
    void close() override {
        open = false;
        ++closes;
    }
    bool open = false;
    int shows = 0, closes = 0;
};

class FakeFormattedEditor final : public FormattedEditor {
public:
    FakeFormattedEditor(Clipboard& clipboard, const Codepage& codepage) : clipboard_(clipboard), codepage_(codepage) {}

    void show() override {
        shown = true;
        ++shows;
    }
    void setDocument(const std::string& rtf) override { documentRtf = rtf; }
    std::string document() override { return documentRtf; }
    std::u16string text() override { return plainText(parseRtf(documentRtf, codepage_)); }
    void copyAll() override {
        ++copies;
        const auto opened = clipboard_.tryOpen();
        if (!opened) return;
        clipboard_.empty();
        std::string rtf = documentRtf;
        rtf.push_back('\0');
        clipboard_.setGlobalData(clipboard_.registerFormat(u"Rich Text Format"), Bytes(rtf.begin(), rtf.end()));
        Bytes unicode;
        for (char16_t c : text()) {
            unicode.push_back(static_cast<std::uint8_t>(c & 0xFF));
            unicode.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        unicode.push_back(0);
        unicode.push_back(0);
        clipboard_.setGlobalData(cf::UnicodeText, unicode);
    }
    void setEditable(bool on) override { editable = on; }

    // The user types: the document becomes this text in this style.
    void type(const std::u16string& text, const TextStyle& style = {}) {
        StyledText runs;
        appendRun(runs, text, style);
        documentRtf = toRtf(runs, codepage_);
    }

    std::string documentRtf;
    bool shown = false;
    bool editable = true;
    int shows = 0, copies = 0;

private:
    Clipboard& clipboard_;
    const Codepage& codepage_;
};

}  // namespace tessarin::fakes
