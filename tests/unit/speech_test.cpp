// The speech reader over a simulated engine: the mixed-language tagging, the rates, what each
// command speaks, the F8 toggle, the engine-missing message, wave files and the voice options.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app_test_base.h"
#include "language/speech_text.h"

namespace tessarin {
namespace {

using apptest::AppFixture;
// Each tag string is put in the output only where the language changes, so the expected strings
// below are built by placing En or Zh before each run.
const std::u16string En(EnglishTag);
const std::u16string Zh(ChineseTag);

// The cases show that ASCII letters come out in full-width lower case under the English tag, while
// blanks, digits and signs go under the Chinese tag, with signs turned full-width ("," to "，", "."
// to "。") and digits left as they are.
TEST(SpeechTagging, EachRunIsTaggedWithItsLanguageAndAsciiBecomesDoubleWidth) {
    struct Case {
        std::u16string text, tagged;
    };
    const std::vector<Case> cases = {
        {u"Hello 你好 2024", En + u"ｈｅｌｌｏ" + Zh + u"  你好  2024"},
        {u"你好world", Zh + u"你好" + En + u"ｗｏｒｌｄ"},
        {u"ABC xyz", En + u"ａｂｃ" + Zh + u"  " + En + u"ｘｙｚ"},
        {u"a,b.", En + u"ａ" + Zh + u"，" + En + u"ｂ" + Zh + u"。"},
        // Markup characters become characters of their own: nothing the user wrote is markup.
        {u"<b>&c", Zh + u"〈" + En + u"ｂ" + Zh + u"〉＆" + En + u"ｃ"},
        {u"x_y=1+2*3^4|5", En + u"ｘ" + Zh + u"﹎" + En + u"ｙ" + Zh + u"＝1＋2※3ˇ4‖5"},
        {u"(i-j)[k]{l}", Zh + u"（" + En + u"ｉ" + Zh + u"－" + En + u"ｊ" + Zh + u"）［" + En + u"ｋ" + Zh + u"］｛" +
                              En + u"ｌ" + Zh + u"｝"},
        {u"'q'/\\?!@#$%;:", Zh + u"＇" + En + u"ｑ" + Zh + u"＇／＼？！＠＃＄％；："},
        // Full-width letters are English as well, whatever their case.
        {u"ＡＢｃ中", En + u"ａｂｃ" + Zh + u"中"},
        {u"", u""},
    };
    // Each case starts from TagState::None, so even the first run gets its tag ("你好world" opens
    // with Zh), and an empty text gives an empty result with no tag at all.
    for (const Case& c : cases) {
        TagState state = TagState::None;
        EXPECT_EQ(tagMixedText(c.text, state), c.tagged) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(SpeechTagging, ALongTextIsTaggedAsItsPiecesOneAfterAnother) {
    // Pieces of every kind (letters of both widths and cases, signs, digits, blanks, Chinese,
    // other characters), joined in a shuffled order into a long text: tagged whole, it must read
    // as its pieces tagged one after another with the language carried over, with or without a
    // progress bar.
    const std::vector<std::u16string> pieces = {u"Hello ", u"你好", u" 2024", u"world.", u"ABC xyz", u"a,b.", u"<b>&c",
                                                u"x_y=1+2*3^4|5", u"(i-j)[k]{l}", u"'q'/\\?!@#$%;:", u"ＡＢｃ中", u" ",
                                                u"  ", u"\t\u00e9\u0100~`\"", u"ｚＺ\uff3b\uff40", u"q"};
    // A fixed seed keeps the 20 shuffled texts the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::u16string whole, expected;
        // Every third round starts already in English, so a leading English run must get no tag;
        // start keeps this state so both whole-text runs below begin from it.
        TagState pieceState = round % 3 == 0 ? TagState::English : TagState::None;
        const TagState start = pieceState;
        for (int i = 0; i < 200; ++i) {
            const std::u16string& piece = pieces[random() % pieces.size()];
            whole += piece;
            // The expected text is each piece tagged in turn, with the state left by one piece
            // passed on to the next, so a language carried across a piece boundary gets no second
            // tag.
            expected += tagMixedText(piece, pieceState);
        }
        TagState state = start;
        EXPECT_EQ(tagMixedText(whole, state), expected) << round;
        // Tagging the whole text must also leave the same final state as the last piece did.
        EXPECT_EQ(state, pieceState);
        state = start;
        int last = -1;
        // Passing a progress callback must not change the output, and the last percentage it
        // reports must be 100.
        EXPECT_EQ(tagMixedText(whole, state, [&](int p) { last = p; }), expected) << round;
        EXPECT_EQ(last, 100);
    }
}

TEST(SpeechTagging, TheLastLanguageCarriesOverAndProgressRunsToAHundred) {
    TagState state = TagState::English;
    // The state is already English, so "abc" gets no tag; only the switch to Chinese on the next
    // call writes Zh and moves the state to Chinese.
    EXPECT_EQ(tagMixedText(u"abc", state), u"ａｂｃ");
    EXPECT_EQ(state, TagState::English);
    EXPECT_EQ(tagMixedText(u"中", state), Zh + u"中");
    EXPECT_EQ(state, TagState::Chinese);

    std::vector<int> percents;
    state = TagState::None;
    tagMixedText(std::u16string(200, u'x'), state, [&](int p) { percents.push_back(p); });
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 1);  // (0 + 2) × 100 / 200
    EXPECT_EQ(percents.back(), 100);
    // Sorted with no equal neighbours means the percentages strictly rise, so none is reported
    // twice.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end()) << "each percentage once";
}

// Slow is the base minus 5 and fast is the base plus 5, clamped to the engine's range of -10 to
// 10; for example, base 8 gives fast 13, clamped to 10, and base -7 gives slow -12, clamped to
// -10.
TEST(SpeechRates, SpeedsAreFiveStepsAroundTheBaseRateWithinTheEnginesRange) {
    struct Case {
        int base;
        int slow, medium, fast;
    };
    for (const Case& c : std::vector<Case>{{0, -5, 0, 5}, {-1, -6, -1, 4}, {3, -2, 3, 8}, {8, 3, 8, 10},
                                           {-7, -10, -7, -2}}) {
        EXPECT_EQ(rateForSpeed(ReadingSpeed::Slow, c.base), c.slow) << c.base;
        EXPECT_EQ(rateForSpeed(ReadingSpeed::Medium, c.base), c.medium) << c.base;
        EXPECT_EQ(rateForSpeed(ReadingSpeed::Fast, c.base), c.fast) << c.base;
    }
}

// The cases fit reading each 16-bit channel's high byte and averaging the two: 0x0000FFFF gives
// (255 + 0) / 2 = 127. Writing puts the value in the high byte of both channels and clamps
// anything above 255 to 255.
TEST(SpeechRates, WaveVolumeTakesBothChannelsAndWritesBothAlike) {
    EXPECT_EQ(volumeFromDevice(0xFFFFFFFFu), 255);
    EXPECT_EQ(volumeFromDevice(0x0000FFFFu), 127);  // the right channel silent
    EXPECT_EQ(volumeFromDevice(0x80008000u), 128);
    EXPECT_EQ(deviceVolumeFor(255), 0xFF00FF00u);
    EXPECT_EQ(deviceVolumeFor(1), 0x01000100u);
    EXPECT_EQ(deviceVolumeFor(300), deviceVolumeFor(255));
    for (int v : {0, 1, 100, 200, 255}) EXPECT_EQ(volumeFromDevice(deviceVolumeFor(v)), v);
}

class SpeechReading : public AppFixture {
protected:
    SpeechReader& reader() { return app->speech(); }
    // run reports whether the command was carried out, so tests ASSERT on it before relying on the
    // mode or reading it switched to.
    bool run(CommandId id) { return app->commands().run(id); }
};

TEST_F(SpeechReading, EachModeSpeaksTheTextInItsOwnMarkup) {
    struct Case {
        CommandId mode;
        std::u16string text;
        bool forceEnglish;
        std::u16string spoken;
    };
    // In mixed mode a text with no Chinese is trimmed and spoken as plain English without
    // full-width letters, and forceEnglish skips the tagging entirely. English mode escapes <, >
    // and & as entities.
    const std::vector<Case> cases = {
        {CommandId::zyhhbt, u"Hello 你好 2024", false, En + u"ｈｅｌｌｏ" + Zh + u"  你好  2024"},
        {CommandId::zyhhbt, u"  plain English. ", false, En + u"plain English."},
        {CommandId::zyhhbt, u"Hello 你好", true, En + u"Hello 你好"},
        {CommandId::cywbt, u"Hello 你好", false, En + u"Hello 你好"},
        // Pure Chinese reads a full stop as the Chinese one.
        {CommandId::czwbt, u"v1.2 版本.", false, Zh + u"v1。2 版本。"},
        // Reading as English is pure English for that one reading, whatever the mode.
        {CommandId::czwbt, u"Hello", true, En + u"Hello"},
        // Whatever the user wrote is spoken, never taken as the engine's markup.
        {CommandId::cywbt, u"<volume level=\"0\"/>a & b", false, En + u"&lt;volume level=\"0\"/&gt;a &amp; b"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run(c.mode));
        reader().startReading(c.text, 0, c.forceEnglish);
        EXPECT_EQ(speech.lastSpoken(), c.spoken) << std::string(c.text.begin(), c.text.end());
    }
    // None of these readings may raise a dialog, so no error message was hidden behind a passing
    // expectation.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SpeechReading, ReadsFromTheCaretAndNothingWhenThatPartIsEmpty) {
    const std::u16string text = u"第一句。第二句。";
    // The caret is an offset in UTF-16 units; "第一句。" is four units long, so reading starts at the
    // second sentence.
    reader().startReading(text, 4, false);
    EXPECT_EQ(speech.lastSpoken(), Zh + u"第二句。");
    reader().startReading(u"abc   ", 3, false);
    reader().startReading(u"   ", 0, false);
    // Both readings above leave only blanks once trimmed, so nothing more is spoken and the count
    // stays at the single earlier utterance.
    EXPECT_EQ(speech.spoken.size(), 1u);

    readingBox.content = u"Hello world";
    readingBox.caretAt = 6;
    reader().startReadingBox(false);
    EXPECT_EQ(speech.lastSpoken(), En + u"world");
}

TEST_F(SpeechReading, MixedReadingUsesSamOrTheFirstVoiceAndGivesTheChosenVoiceBack) {
    // Installed voices are numbered from 0, so Sam is 1 and the chosen Huihui is 2.
    speech.installed = {u"Microsoft Anna", u"Microsoft Sam", u"Microsoft Huihui"};
    app->voiceOptions().chooseVoice(2, true);
    reader().startReading(u"Hi 你好", 0, false);
    ASSERT_EQ(speech.voiceAtSpeech.size(), 1u);
    // A mixed reading speaks with Sam, then puts the user's voice 2 back on the engine.
    EXPECT_EQ(speech.voiceAtSpeech[0], 1);
    EXPECT_EQ(speech.voice, 2);
    EXPECT_TRUE(readingBox.progressShown);
    EXPECT_EQ(readingBox.percents.back(), 100);
    // The progress bar goes when the speech is over.
    speech.finishSpeaking();
    EXPECT_FALSE(readingBox.progressShown);
    // English reading keeps the chosen voice.
    reader().startReading(u"Hi", 0, false);
    EXPECT_EQ(speech.voiceAtSpeech.back(), 2);
}

TEST_F(SpeechReading, TheSharedToggleStopsWhatItStartedAndClearsWhenTheSpeechEnds) {
    reader().toggleReading(u"first", false);
    EXPECT_TRUE(reader().toggleOn());
    EXPECT_TRUE(speech.speaking);
    reader().toggleReading(u"first", false);  // the second F8 stops
    EXPECT_FALSE(reader().toggleOn());
    EXPECT_FALSE(speech.speaking);
    // Stopping does not start anything again, so only the first text was spoken.
    EXPECT_EQ(speech.spoken.size(), 1u);

    reader().toggleReading(u"second", false);
    speech.finishSpeaking();  // read to the end: the next F8 reads again
    EXPECT_FALSE(reader().toggleOn());
    reader().toggleReading(u"third", false);
    EXPECT_EQ(speech.lastSpoken(), En + u"third");

    // "终止" ends the toggle's reading too, so the next F8 starts one instead of stopping nothing.
    reader().stop();
    reader().toggleReading(u"fourth", false);
    EXPECT_EQ(speech.lastSpoken(), En + u"fourth");
}

TEST_F(SpeechReading, TheEndOfAReplacedSpeechDoesNotEndTheToggle) {
    reader().startReading(u"one", 0, false);
    // The end notification of the first stream is taken before the toggle replaces that stream, so
    // it can be delivered afterwards.
    auto endOfFirst = speech.pending;
    reader().toggleReading(u"two", false);
    ASSERT_TRUE(endOfFirst);
    endOfFirst();  // late news of the first stream
    // Both flags stay on, so an end notice must only end the toggle when it belongs to the stream
    // now playing.
    EXPECT_TRUE(reader().toggleOn());
    EXPECT_TRUE(reader().reading());
}

TEST_F(SpeechReading, F8OnTheListReadsTheSelectedEntryAsEnglishWithoutChineseOrWithCtrl) {
    app->store().addRow(makeText(u"中文 and English"));
    app->store().addRow(makeText(u"only English"));
    ASSERT_TRUE(run(CommandId::czwbt));
    app->store().select(0);
    ASSERT_TRUE(run(CommandId::lbk_langdu));
    // In Chinese mode an entry containing Chinese is spoken under the Chinese tag, while the
    // English-only entry below is spoken as English.
    EXPECT_EQ(speech.lastSpoken(), Zh + u"中文 and English");
    ASSERT_TRUE(run(CommandId::lbk_langdu));  // stops
    EXPECT_FALSE(speech.speaking);
    app->store().select(1);
    ASSERT_TRUE(run(CommandId::lbk_langdu));
    EXPECT_EQ(speech.lastSpoken(), En + u"only English");
    // This second F8 stops the reading of entry 1 before the Ctrl variant is tried.
    ASSERT_TRUE(run(CommandId::lbk_langdu));
    app->store().select(0);
    ASSERT_TRUE(run(CommandId::lbk_yingwenlangdu));
    EXPECT_EQ(speech.lastSpoken(), En + u"中文 and English");
    // Reading as English once leaves the chosen mode unchanged.
    EXPECT_EQ(reader().mode(), ReadingMode::Chinese);
}

TEST_F(SpeechReading, ReadSelectionFollowsMouseReadingAndCtrlF8ReadsEnglishOnce) {
    // The mouse letting go reads only with "鼠标选读" on; F8 always reads.
    reader().readSelection(u"Hello 你好", false, false);
    EXPECT_TRUE(speech.spoken.empty());
    reader().readSelection(u"Hello 你好", true, false);
    EXPECT_EQ(speech.lastSpoken(), En + u"ｈｅｌｌｏ" + Zh + u"  你好");
    reader().readSelection(u"Hello 你好", true, true);
    EXPECT_EQ(speech.lastSpoken(), En + u"Hello 你好");
    EXPECT_EQ(reader().mode(), ReadingMode::Mixed);
    // NowRead switches mouse reading on, after which a released selection is trimmed and read.
    ASSERT_TRUE(run(CommandId::NowRead));
    reader().readSelection(u"  mouse  ", false, false);
    EXPECT_EQ(speech.lastSpoken(), En + u"mouse");
}

TEST_F(SpeechReading, SwitchingMouseReadingOffAlsoSwitchesTheLookupOff) {
    app->options().viewerReadAloud = true;
    app->options().viewerTranslate = true;
    ASSERT_TRUE(run(CommandId::NowRead));
    EXPECT_FALSE(app->options().viewerReadAloud);
    EXPECT_FALSE(app->options().viewerTranslate);
    // Switching mouse reading back on does not bring the lookup back with it.
    ASSERT_TRUE(run(CommandId::NowRead));
    EXPECT_TRUE(app->options().viewerReadAloud);
    EXPECT_FALSE(app->options().viewerTranslate);
}

TEST_F(SpeechReading, PauseAndResumeFollowF11AndTheirCheckMarks) {
    reader().startReading(u"long text", 0, false);
    reader().pauseOrResume();
    EXPECT_TRUE(speech.paused);
    EXPECT_TRUE(reader().pauseChecked());
    reader().pauseOrResume();
    EXPECT_FALSE(speech.paused);
    // After a resume the resume mark is set and the pause mark is cleared, so the two marks are
    // never both on.
    EXPECT_TRUE(reader().resumeChecked());
    EXPECT_FALSE(reader().pauseChecked());
    reader().pauseOrResume();
    EXPECT_TRUE(speech.paused);
    // A new reading starts with neither mark.
    reader().startReading(u"next", 0, false);
    EXPECT_FALSE(reader().pauseChecked());
    EXPECT_FALSE(reader().resumeChecked());
    // The menu commands show the same marks as pauseOrResume and clear each other.
    ASSERT_TRUE(run(CommandId::zanting));
    EXPECT_TRUE(app->commands().at(CommandId::zanting).isChecked());
    ASSERT_TRUE(run(CommandId::jixu));
    EXPECT_TRUE(app->commands().at(CommandId::jixu).isChecked());
    EXPECT_FALSE(app->commands().at(CommandId::zanting).isChecked());
}

TEST_F(SpeechReading, AMissingEngineIsToldOnceAndTheProgramGoesOn) {
    speech.missing = true;
    reader().startReading(u"Hello 你好", 0, false);
    reader().toggleReading(u"again", false);
    EXPECT_FALSE(reader().toggleOn()) << "nothing reads, so the next F8 tries again";
    reader().readSelection(u"more", true, false);
    // Three attempts to read give one message, so the user is told once and not on every try.
    ASSERT_EQ(dialogs.texts(), std::vector<std::u16string>{
        u"本机的语音朗读引擎（SAPI 5）无法发音，朗读和输出音频文件在本机都不可用，程序的其它功能照常使用。"});
    EXPECT_FALSE(readingBox.progressShown);
    EXPECT_FALSE(reader().reading());
}

TEST_F(SpeechReading, SpeedsSetTheRateAroundTheBaseRateAndANonSamVoiceLowersItOnce) {
    speech.installed = {u"Microsoft Sam", u"Microsoft Anna"};
    speech.currentRate = 2;
    VoiceOptions& v = app->voiceOptions();
    EXPECT_EQ(v.chosenVoice(), 0);
    // The engine's rate at start, 2, becomes the default rate, and Sam at index 0 is the voice
    // chosen at start.
    EXPECT_EQ(v.defaultRate(), 2);
    ASSERT_TRUE(run(CommandId::RadioButton1));
    // Slow is 2 - 5 = -3, set both on the engine and in the options.
    EXPECT_EQ(speech.currentRate, -3);
    EXPECT_EQ(v.currentRate(), -3);
    ASSERT_TRUE(run(CommandId::RadioButton2));
    v.chooseVoice(1, true);
    // Choosing a voice other than Sam lowers the base rate by one, from 2 to 1, and at medium
    // speed the current rate follows it.
    EXPECT_EQ(v.baseRate(), 1);
    EXPECT_EQ(v.currentRate(), 1);
    v.chooseVoice(1, true);  // the same again: no second step down
    EXPECT_EQ(v.baseRate(), 1);
    EXPECT_EQ(v.currentRate(), 1);
    ASSERT_TRUE(run(CommandId::RadioButton3));
    // Fast over the lowered base rate gives 1 + 5 = 6.
    EXPECT_EQ(speech.currentRate, 6);
    v.chooseVoice(0, true);  // back to Sam: its base rate and one step up
    EXPECT_EQ(v.baseRate(), 2);
    EXPECT_EQ(v.currentRate(), 7);
    // A stop renews the voice: the chosen voice and the fine-tuned rate are in force again.
    v.rateMoved(-4);
    // The engine's voice and rate are scrambled on purpose, so the stop below must restore voice 0
    // and the fine-tuned rate of -4.
    speech.voice = -1;
    speech.currentRate = 0;
    reader().stop();
    EXPECT_EQ(speech.voice, 0);
    EXPECT_EQ(speech.currentRate, -4);
}

TEST_F(SpeechReading, TheVoiceOptionsWindowShowsTheChoicesAndFollowsTheVolume) {
    speech.installed = {u"Microsoft Anna"};
    speech.currentRate = -1;
    waveVolume.device = 0x80008000u;
    reader().startReading(u"text", 0, false);
    ASSERT_TRUE(run(CommandId::yuyinlangduyinqing));
    EXPECT_FALSE(speech.speaking) << "opening the options stops reading";
    EXPECT_TRUE(voiceOptionsWindow.open);
    EXPECT_EQ(voiceOptionsWindow.voices, std::vector<std::u16string>{u"Microsoft Anna"});
    EXPECT_EQ(voiceOptionsWindow.selected, 0);
    EXPECT_EQ(voiceOptionsWindow.rate, -1);
    EXPECT_EQ(voiceOptionsWindow.format, 0);
    // A device value of 0x80008000 reads as 128.
    EXPECT_EQ(voiceOptionsWindow.volume, 128);
    waveVolume.device = 0xFF00FF00u;  // another program turned it up
    // The window polls the device every VolumeRefreshMs, so a change made outside the program
    // shows up after one interval.
    loop.runFor(VoiceOptions::VolumeRefreshMs);
    EXPECT_EQ(voiceOptionsWindow.volume, 255);
    app->voiceOptions().volumeMoved(10);
    // A volume of 10 is written as 0x0A, the high byte of both channels.
    EXPECT_EQ(waveVolume.writes.back(), 0x0A000A00u);
    app->voiceOptions().test();
    EXPECT_TRUE(speech.speaking);
}

TEST_F(SpeechReading, WaveFileAsksWithModeSpeedAndFormatAndNamesNewFilesWav) {
    readingBox.content = u"Some text to save.";
    app->voiceOptions().chooseWaveFormat(2);
    ASSERT_TRUE(run(CommandId::RadioButton3));
    dialogs.fileAnswers.push_back(FileDialogResult{dir / u"x.wav", 1});
    ASSERT_TRUE(run(CommandId::shuchuyinpinwenjian));
    ASSERT_EQ(speech.files.size(), 1u);
    EXPECT_EQ(speech.files[0].file, dir / u"x.wav");
    // Wave format choice 2 must reach the engine as format type 6, the value this test expects for
    // it.
    EXPECT_EQ(speech.files[0].formatType, 6);
    // The default mixed mode sends text without Chinese as plain English.
    EXPECT_EQ(speech.files[0].marked, En + u"Some text to save.");
    // First the confirmation naming the mode, speed and format, then the success message with the
    // path.
    EXPECT_EQ(dialogs.texts(), (std::vector<std::u16string>{
                                   u"您确认要以【中英混合】模式【快语速】以【SAFT8kHz16BitMono】输出音频文件吗？",
                                   u"文本已成功转换为声音文件,并存放在" + (dir / u"x.wav").u16string()}));
    EXPECT_EQ(dialogs.requests.back().filter, u"Wave files(*.wav)|*.wav");

    // The selection goes before the text from the caret; a name without ".wav" gets it.
    readingBox.selected = u" 中文. ";
    // In Chinese mode the trimmed selection is used in place of the text from the caret, and its
    // full stop becomes "。".
    ASSERT_TRUE(run(CommandId::czwbt));
    dialogs.shown.clear();
    dialogs.fileAnswers.push_back(FileDialogResult{dir / u"voice", 1});
    ASSERT_TRUE(run(CommandId::shuchuyinpinwenjian));
    ASSERT_EQ(speech.files.size(), 2u);
    EXPECT_EQ(speech.files[1].file, dir / u"voice.wav");
    EXPECT_EQ(speech.files[1].marked, Zh + u"中文。");
    // With the earlier dialogs cleared, entry 0 is the confirmation and entry 1 is the time
    // estimate for this short text.
    EXPECT_EQ(dialogs.texts()[1], u"转换可能要花0秒（≈0分）钟,转换时请耐心等待！");

    // An existing file keeps its name as chosen.
    touch(dir / u"old");
    dialogs.fileAnswers.push_back(FileDialogResult{dir / u"old", 1});
    ASSERT_TRUE(run(CommandId::shuchuyinpinwenjian));
    EXPECT_EQ(speech.files.back().file, dir / u"old");
}

TEST_F(SpeechReading, WaveFileRefusesAnEmptyTextAndCancelWritesNothing) {
    readingBox.content = u"text   ";
    // From offset 4 only blanks remain, so the command refuses the text and opens no dialog.
    readingBox.caretAt = 4;
    ASSERT_TRUE(run(CommandId::shuchuyinpinwenjian));
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{u"待转换的文本内容不能为空！"});
    readingBox.caretAt = 0;
    // Answering no to the confirmation ends the command before any file dialog is asked for.
    dialogs.answers.push_back(false);
    ASSERT_TRUE(run(CommandId::shuchuyinpinwenjian));
    EXPECT_TRUE(dialogs.requests.empty());
    ASSERT_TRUE(run(CommandId::shuchuyinpinwenjian));  // no file chosen
    // With the engine missing, choosing a file writes nothing, and the engine-missing message is
    // the last one shown.
    speech.missing = true;
    dialogs.fileAnswers.push_back(FileDialogResult{dir / u"y.wav", 1});
    dialogs.shown.clear();
    ASSERT_TRUE(run(CommandId::shuchuyinpinwenjian));
    EXPECT_TRUE(speech.files.empty());
    EXPECT_EQ(dialogs.texts().back(),
              u"本机的语音朗读引擎（SAPI 5）无法发音，朗读和输出音频文件在本机都不可用，程序的其它功能照常使用。");
}

}  // namespace
}  // namespace tessarin
