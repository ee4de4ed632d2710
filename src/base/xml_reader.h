#pragma once
// A streaming XML reader over expat: elements and character data are handed to a handler as they
// are read. Element and attribute names arrive without their namespace prefix ("x:c" -> "c").
// Documents with a DOCTYPE are refused: the files read here never have one, and refusing it
// leaves no room for entity expansion.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessarin {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The attributes of a start tag.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    // The value of the attribute with this local name; nothing when absent.
    const char* get(std::string_view localName) const;

private:
    const char** pairs_;
};

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // Character data, possibly in several pieces for one run of text.
    virtual void text(std::string_view utf8) = 0;
};

class XmlParser {
public:
    explicit XmlParser(XmlHandler& handler);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Feeds a piece of the document; `last` marks its end. Throws XmlError with expat's message
    // and the line. An exception thrown by the handler stops the parse and passes through.
    void feed(std::string_view piece, bool last);

    // The bytes fed since the reader last handed anything on (about what it holds of a tag or
    // comment not yet ended; text is handed on in pieces).
    std::uint64_t unreportedBytes() const;

    static std::string_view localName(std::string_view name) {
        const auto colon = name.rfind(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tessarin
