/*
 * Reads and builds the control-command entries and adds a new one to the history through the
 * clipboard. parseControlCommand yields Stop only for the exact stop text, and Keys only for the
 * send prefix followed by a prefix from the KeyWords table and ",COUNT"; any other text is Text.
 * makeControlCommand writes the same form that the parser reads. ControlCommandAdder writes the
 * command to the clipboard, waits until the monitor records it as the last entry, and then moves
 * it to the row that was selected.
 */
#include "paste/control_commands.h"

#include <algorithm>
#include <limits>

namespace tessarin {

namespace {

// Pairs an entry prefix with the SendKeys text it types; two spellings of the TAB word map to the
// same key.
struct KeyWord {
    std::u16string_view prefix;
    std::u16string_view keys;
};

// Checked in this order; the first prefix the text begins with wins.
constexpr KeyWord KeyWords[] = {
    {u"[[发送]][[TAB（眺格键）]]", u"\t"},
    {u"[[发送]][[TAB（跳格键）]]", u"\t"},
    {u"[[发送]][[回车键Enter]]", u"\r"},
    {u"[[发送]][[方向键向上↑]]", u"{UP}"},
    {u"[[发送]][[方向键向下↓]]", u"{DOWN}"},
    {u"[[发送]][[方向键向左←]]", u"{LEFT}"},
    {u"[[发送]][[方向键向右→]]", u"{RIGHT}"},
};

// An optional sign and decimal digits, nothing else, within the 32-bit range.
std::optional<long long> parseCount(std::u16string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // "", "+" and "-" have no digits and are rejected.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Stops as soon as the magnitude passes 2^31, the size of INT32_MIN, which also keeps
        // value * 10 far from overflowing.
        if (value > std::numeric_limits<std::int32_t>::max() + 1LL) return std::nullopt;
    }
    value = negative ? -value : value;
    // "-2147483648" is accepted; "2147483648" is rejected.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return value;
}

}  // namespace

ControlCommand parseControlCommand(std::u16string_view text) {
    // The comparison is exact, so the stop text with anything added is Text.
    if (text == StopCommand) return {ControlCommand::Kind::Stop, {}, 0};
    if (!text.starts_with(SendPrefix)) return {};
    const KeyWord* word = nullptr;
    for (const KeyWord& k : KeyWords) {
        if (text.starts_with(k.prefix)) {
            word = &k;
            break;
        }
    }
    if (!word) return {};
    // The count is everything after the first comma: "[[发送]][[回车键Enter]],3" gives keys "\r" and
    // count 3. A missing or empty count gives Text; "3x" gives BadCount.
    const std::size_t comma = text.find(u',');
    if (comma == std::u16string_view::npos) return {};
    const std::u16string_view countText = text.substr(comma + 1);
    if (countText.empty()) return {};
    const auto count = parseCount(countText);
    if (!count) return {ControlCommand::Kind::BadCount, {}, 0};
    return {ControlCommand::Kind::Keys, std::u16string(word->keys), *count};
}

std::u16string makeControlCommand(std::u16string_view keyWord, std::u16string_view countText) {
    if (keyWord == StopCommand) return std::u16string(StopCommand);
    std::u16string command(SendPrefix);
    command += u"[[";
    command += keyWord;
    command += u"]],";
    command += countText;
    return command;
}

void ControlCommandAdder::add(std::u16string_view keyWord, std::u16string_view countText) {
    const std::u16string command = makeControlCommand(keyWord, countText);
    // Without monitoring the clipboard write would never come back as an entry.
    if (!c_.options.monitoring) {
        c_.dialogs.message(u"请打开剪切板监视再操作！", u"出错");
        return;
    }
    // The selected row is read before the clipboard write adds the new last entry.
    const int remembered = c_.store.selected();
    if (c_.store.fixedViewShown()) {
        c_.dialogs.message(u"此操作不支持固定条目！", u"出错");
        return;
    }
    // The monitor records the command like any copy: as the new last entry.
    c_.clipboard.writeText(command);
    auto lastHoldsCommand = [&] { return !c_.store.empty() && c_.store.text(c_.store.count() - 1) == command; };
    bool captured = false;
    // Up to 41 rounds of 200 ms each, about 8.2 s. Each round pumps the pending events so that the
    // monitor can record the copy.
    for (int round = 0; round < CaptureRounds && !captured; ++round) {
        c_.loop.pumpPending();
        captured = lastHoldsCommand();
        if (!captured) c_.loop.sleep(RoundWaitMs);
    }
    // The paste position follows the command only when a row was selected, the command was
    // captured and the move succeeded; otherwise it stays as the last entry.
    if (remembered >= 0 && captured && c_.mover.moveEntry(c_.store.count() - 1, remembered))
        c_.paste.pastePosition = remembered;
}

}  // namespace tessarin
