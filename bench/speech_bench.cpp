// Tagging a long mixed-language text for the speech engine must stay within a few copies of it.
//
//   BM_SpeechTextCopy: one copy of the 100000-character text (the baseline).
//   BM_SpeechTextCopyByCharacter: the same copy made one character at a time, as any rewrite of
//   the text that looks at each character must at least do (a second baseline).
//   BM_SpeechTaggedCopy: one copy of the tagged text (a third baseline: the tagging's output is
//   about 4.4 times the length of its input, a tag at every change of language, so its writing
//   alone is several copies of the input).
//   BM_SpeechTagMixed: the mixed-language tagging of the same text, as a mixed reading does it.
//   BM_SpeechTagMixedWithProgress: the same with the progress bar told every percent.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "language/speech_text.h"

namespace {

using namespace tessarin;

// English words, Chinese words, digits and punctuation in the proportions of a bilingual note.
const std::u16string& mixedText() {
    static const std::u16string text = [] {
        static const char16_t* const pieces[] = {u"clipboard ", u"history, ", u"剪切板", u"历史记录。", u"2026-12-13 ",
                                                 u"paste ", u"粘贴", u"(entry) ", u"文本", u"Hello world. "};
        std::mt19937 random(11);
        std::u16string out;
        while (out.size() < 100000) out += pieces[random() % 10];
        out.resize(100000);
        return out;
    }();
    return text;
}

void BM_SpeechTextCopy(benchmark::State& state) {
    const std::u16string& text = mixedText();
    for (auto _ : state) {
        std::u16string copy(text);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SpeechTextCopy)->Unit(benchmark::kMicrosecond);

void BM_SpeechTextCopyByCharacter(benchmark::State& state) {
    const std::u16string& text = mixedText();
    for (auto _ : state) {
        std::u16string copy;
        copy.reserve(text.size());
        for (char16_t c : text) {
            benchmark::DoNotOptimize(c);
            copy.push_back(c);
        }
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SpeechTextCopyByCharacter)->Unit(benchmark::kMicrosecond);

void BM_SpeechTaggedCopy(benchmark::State& state) {
    TagState tagState = TagState::None;
    const std::u16string tagged = tagMixedText(mixedText(), tagState);
    for (auto _ : state) {
        std::u16string copy(tagged);
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["length"] = static_cast<double>(tagged.size());
}
BENCHMARK(BM_SpeechTaggedCopy)->Unit(benchmark::kMicrosecond);

void BM_SpeechTagMixed(benchmark::State& state) {
    const std::u16string& text = mixedText();
    for (auto _ : state) {
        TagState tagState = TagState::None;
        std::u16string tagged = tagMixedText(text, tagState);
        benchmark::DoNotOptimize(tagged.data());
    }
}
BENCHMARK(BM_SpeechTagMixed)->Unit(benchmark::kMicrosecond);

void BM_SpeechTagMixedWithProgress(benchmark::State& state) {
    const std::u16string& text = mixedText();
    int shown = 0;
    for (auto _ : state) {
        TagState tagState = TagState::None;
        std::u16string tagged = tagMixedText(text, tagState, [&shown](int percent) { shown = percent; });
        benchmark::DoNotOptimize(tagged.data());
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_SpeechTagMixedWithProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
