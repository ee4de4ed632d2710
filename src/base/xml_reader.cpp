/*
 * Runs an expat parser whose callbacks pass element starts, ends and character data to an
 * XmlHandler. The State behind state_ is expat's user data, and every callback runs the handler
 * through guarded, which stores a thrown exception and stops expat. After each XML_Parse call,
 * feed turns that exception, a DOCTYPE or a failed status into a C++ exception.
 */
#include "base/xml_reader.h"

#include <expat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>

namespace tessarin {

const char* XmlAttributes::get(std::string_view localName) const {
    // pairs_ is expat's name, value, name, … array, ended by a null name; the first attribute
    // whose local name matches wins.
    for (const char** p = pairs_; p && *p; p += 2)
        if (XmlParser::localName(*p) == localName) return p[1];
    return nullptr;
}

struct XmlParser::State {
    XML_Parser parser = nullptr;
    XmlHandler* handler = nullptr;
    std::exception_ptr error;  // thrown by the handler; rethrown after expat has unwound
    bool doctype = false;
    std::uint64_t unreported = 0;

    void stop() { XML_StopParser(parser, XML_FALSE); }
    template <class F>
    void guarded(F&& f) {
        // Each callback clears the count of bytes not yet handed on. Once an exception is stored,
        // nothing more reaches the handler.
        unreported = 0;
        if (error) return;
        try {
            f();
        } catch (...) {
            error = std::current_exception();
            stop();
        }
    }
};

XmlParser::XmlParser(XmlHandler& handler) : state_(std::make_unique<State>()) {
    state_->handler = &handler;
    state_->parser = XML_ParserCreate("UTF-8");
    if (!state_->parser) throw std::bad_alloc();
    XML_Parser p = state_->parser;
    XML_SetUserData(p, state_.get());
    XML_SetElementHandler(
        p,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* s = static_cast<State*>(data);
            s->guarded([&] { s->handler->startElement(localName(name), XmlAttributes(attributes)); });
        },
        [](void* data, const XML_Char* name) {
            auto* s = static_cast<State*>(data);
            s->guarded([&] { s->handler->endElement(localName(name)); });
        });
    XML_SetCharacterDataHandler(p, [](void* data, const XML_Char* text, int length) {
        auto* s = static_cast<State*>(data);
        s->guarded([&] { s->handler->text(std::string_view(text, static_cast<std::size_t>(length))); });
    });
    // Everything else the reader has finished (white space and comments outside elements).
    XML_SetDefaultHandlerExpand(p, [](void* data, const XML_Char*, int) { static_cast<State*>(data)->unreported = 0; });
    XML_SetStartDoctypeDeclHandler(p, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* s = static_cast<State*>(data);
        s->doctype = true;
        s->stop();
    });
}

std::uint64_t XmlParser::unreportedBytes() const { return state_->unreported; }

XmlParser::~XmlParser() {
    if (state_->parser) XML_ParserFree(state_->parser);
}

void XmlParser::feed(std::string_view piece, bool last) {
    while (true) {
        // XML_Parse takes an int length, so a huge piece goes in over several calls, and only the
        // call holding its end is final. An empty last piece still makes one final call of length
        // 0.
        const int n = piece.size() > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(piece.size());
        const bool final = last && static_cast<std::size_t>(n) == piece.size();
        // Added before parsing; any callback during the parse sets it back to zero, so three
        // 4096-byte pieces inside one comment leave 12288.
        state_->unreported += static_cast<std::uint64_t>(n);
        const XML_Status status = XML_Parse(state_->parser, piece.data(), n, final ? XML_TRUE : XML_FALSE);
        // Checked before the status, since a stopped parser makes XML_Parse fail with expat's
        // abort error, which would hide the cause.
        if (state_->error) std::rethrow_exception(state_->error);
        if (state_->doctype) throw XmlError("XML with a DOCTYPE is not accepted");
        if (status != XML_STATUS_OK)
            throw XmlError(std::string(XML_ErrorString(XML_GetErrorCode(state_->parser))) + " at line " +
                           std::to_string(XML_GetCurrentLineNumber(state_->parser)));
        piece.remove_prefix(static_cast<std::size_t>(n));
        if (piece.empty()) return;
    }
}

}  // namespace tessarin
