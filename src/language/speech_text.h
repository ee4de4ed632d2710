#pragma once
// The texts the speech engine is given: language tags, the mixed-language tagging and the rates
// of the three speeds.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tessarin {

// The tags that make the engine read what follows in English or in Chinese.
inline constexpr std::u16string_view EnglishTag = u"<LANG LANGID=\"409\">";
inline constexpr std::u16string_view ChineseTag = u"<LANG LANGID=\"804\">";

// The language of the last piece the tagging wrote.
enum class TagState : std::uint8_t { None, English, Chinese };

// Mixed-language tagging: every ASCII character becomes its double-width form (letters lower-case
// full-width, a blank two blanks, digits stay digits), then each run of letters is tagged English
// and each run of anything else Chinese. `state` carries the language of the last piece from one
// call to the next. `progress` hears the percentage walked ((position + 2) × 100 / length, at most
// 100) each time it changes.
std::u16string tagMixedText(std::u16string_view text, TagState& state,
                            const std::function<void(int)>& progress = {});

// The text as character data of the engine's markup: "&", "<" and ">" are spoken, never taken as
// markup of their own.
std::u16string escapeMarkup(std::u16string_view text);

// "." becomes "。", as the Chinese voice reads a full stop.
std::u16string chineseFullStops(std::u16string_view text);

// The three speeds of the reading menu.
enum class ReadingSpeed : std::uint8_t { Slow, Medium, Fast };

inline constexpr int MinRate = -10;
inline constexpr int MaxRate = 10;

// The rate of a speed: five below, at or five above the base rate, within the engine's -10..10.
int rateForSpeed(ReadingSpeed speed, int baseRate);

}  // namespace tessarin
