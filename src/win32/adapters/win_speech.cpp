#include "win32/adapters/win_speech.h"

#include <sapi.h>

#include <algorithm>

#include "win32/support/com.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

constexpr wchar_t ClassName[] = L"TessarinSpeechEvents";
constexpr UINT WM_SPEECH_EVENT = WM_APP + 1;
// The data format of a wave stream (SPDFID_WaveFormatEx, which mingw-w64 declares but no library
// defines).
constexpr GUID WaveFormatExId = {0xC31ADBAE, 0x527F, 0x4ff5, {0xA2, 0x30, 0xF6, 0x2B, 0xB6, 0x1F, 0xF7, 0x0C}};
// The interest mask of the end of a stream, with the check bits SAPI expects in every mask.
constexpr ULONGLONG EndOfStreamInterest =
    (1ULL << SPEI_END_INPUT_STREAM) | (1ULL << SPEI_RESERVED1) | (1ULL << SPEI_RESERVED2);

// The wave format of a SAPI format number 4..39: nine sampling rates, each as 8/16 bits, mono/stereo.
WAVEFORMATEX waveFormat(int type) {
    static constexpr DWORD rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    const int index = std::clamp(type - 4, 0, 35);
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = (index & 1) ? 2 : 1;
    f.nSamplesPerSec = rates[index / 4];
    f.wBitsPerSample = (index & 2) ? 16 : 8;
    f.nBlockAlign = static_cast<WORD>(f.nChannels * f.wBitsPerSample / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    return f;
}

// Frees what an event's parameter holds.
void clearEvent(SPEVENT& event) {
    switch (event.elParamType) {
    case SPET_LPARAM_IS_OBJECT:
        if (event.lParam) reinterpret_cast<IUnknown*>(event.lParam)->Release();
        break;
    case SPET_LPARAM_IS_POINTER:
    case SPET_LPARAM_IS_STRING:
        CoTaskMemFree(reinterpret_cast<void*>(event.lParam));
        break;
    default:
        break;
    }
}

}  // namespace

WinSpeechEngine::WinSpeechEngine() : voice_(std::make_unique<ComPtr<ISpVoice>>()) {
    registerWindowClass(ClassName, &WinSpeechEngine::windowProc);
    hwnd_ = CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
}

WinSpeechEngine::~WinSpeechEngine() {
    streamEnded_ = nullptr;
    voice_->reset();
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK WinSpeechEngine::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    WinSpeechEngine* self = windowObject<WinSpeechEngine>(hwnd, message, lparam);
    if (self && message == WM_SPEECH_EVENT) {
        self->eventsArrived();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void WinSpeechEngine::eventsArrived() {
    if (!*voice_) return;  // a voice that was stopped: its events went with it
    SPEVENT event{};
    ULONG fetched = 0;
    bool ended = false;
    while ((*voice_)->GetEvents(1, &event, &fetched) == S_OK && fetched == 1) {
        if (event.eEventId == SPEI_END_INPUT_STREAM) ended = true;
        clearEvent(event);
    }
    if (ended)
        if (auto end = std::exchange(streamEnded_, nullptr)) end();
}

ISpObjectToken* WinSpeechEngine::token(int index) const {
    if (index < 0 || index >= static_cast<int>(tokens_.size())) return nullptr;
    return tokens_[static_cast<std::size_t>(index)]->get();
}

std::vector<std::u16string> WinSpeechEngine::voices() {
    std::vector<std::u16string> names;
    tokens_.clear();
    tokensRead_ = true;
    ComPtr<ISpObjectTokenCategory> category;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, __uuidof(ISpObjectTokenCategory),
                                category.putVoid())) ||
        !category || FAILED(category->SetId(SPCAT_VOICES, FALSE)))
        return names;
    ComPtr<IEnumSpObjectTokens> list;
    if (FAILED(category->EnumTokens(nullptr, nullptr, list.put())) || !list) return names;
    for (;;) {
        auto token = std::make_unique<ComPtr<ISpObjectToken>>();
        ULONG fetched = 0;
        if (list->Next(1, token->put(), &fetched) != S_OK || fetched != 1) break;
        WCHAR* description = nullptr;
        // The token's default value is its description.
        if (SUCCEEDED((*token)->GetStringValue(nullptr, &description)) && description) {
            names.push_back(fromWide(description));
            CoTaskMemFree(description);
        } else {
            names.push_back({});
        }
        tokens_.push_back(std::move(token));
    }
    return names;
}

ISpVoice* WinSpeechEngine::voice() {
    if (*voice_) return voice_->get();
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, __uuidof(ISpVoice), voice_->putVoid())) ||
        !*voice_) {
        voice_->reset();
        return nullptr;
    }
    ISpVoice* v = voice_->get();
    v->SetNotifyWindowMessage(hwnd_, WM_SPEECH_EVENT, 0, 0);
    v->SetInterest(EndOfStreamInterest, EndOfStreamInterest);
    if (ISpObjectToken* t = token(voiceIndex_)) v->SetVoice(t);
    if (rate_) v->SetRate(*rate_);
    return v;
}

void WinSpeechEngine::selectVoice(int index) {
    voiceIndex_ = index;
    if (!tokensRead_) voices();
    if (ISpVoice* v = voice()) v->SetVoice(token(index));  // null: the default voice
}

int WinSpeechEngine::rate() {
    long r = rate_.value_or(0);
    if (ISpVoice* v = voice()) v->GetRate(&r);
    return static_cast<int>(r);
}

void WinSpeechEngine::setRate(int r) {
    rate_ = std::clamp(r, -10, 10);
    if (ISpVoice* v = voice()) v->SetRate(*rate_);
}

SpeechOutcome WinSpeechEngine::speak(const std::u16string& markedText, std::function<void()> streamEnded) {
    ISpVoice* v = voice();
    if (!v) return SpeechOutcome::EngineMissing;
    ULONG stream = 0;
    if (FAILED(v->Speak(wide(markedText), SPF_ASYNC | SPF_IS_XML, &stream))) return SpeechOutcome::EngineMissing;
    streamEnded_ = std::move(streamEnded);
    return SpeechOutcome::Done;
}

void WinSpeechEngine::stop() {
    streamEnded_ = nullptr;
    if (!*voice_) return;
    // The voice goes with what it had queued; the next speech makes a new one.
    (*voice_)->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    voice_->reset();
}

void WinSpeechEngine::pause() {
    if (*voice_) (*voice_)->Pause();
}

void WinSpeechEngine::resume() {
    if (*voice_) (*voice_)->Resume();
}

SpeechOutcome WinSpeechEngine::speakToFile(const std::u16string& markedText, const std::filesystem::path& file,
                                           int formatType) {
    ComPtr<ISpVoice> writer;
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, __uuidof(ISpVoice), writer.putVoid())) || !writer)
        return SpeechOutcome::EngineMissing;
    ComPtr<ISpStream> stream;
    if (FAILED(CoCreateInstance(CLSID_SpFileStream, nullptr, CLSCTX_ALL, __uuidof(ISpStream), stream.putVoid())) ||
        !stream)
        return SpeechOutcome::EngineMissing;
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    const WAVEFORMATEX format = waveFormat(formatType);
    const HRESULT bound = stream->BindToFile(file.c_str(), SPFM_CREATE_ALWAYS, &WaveFormatExId, &format, 0);
    if (bound == E_NOTIMPL) return SpeechOutcome::EngineMissing;
    if (FAILED(bound)) return SpeechOutcome::FileFailed;
    if (!tokensRead_) voices();
    if (ISpObjectToken* t = token(voiceIndex_)) writer->SetVoice(t);
    if (rate_) writer->SetRate(*rate_);
    // The file keeps the format chosen for it (no format changes by the output).
    HRESULT spoken = writer->SetOutput(stream.get(), FALSE);
    // Without SPF_ASYNC the call returns when the whole text is in the file.
    if (SUCCEEDED(spoken)) spoken = writer->Speak(wide(markedText), SPF_IS_XML, nullptr);
    const HRESULT closed = stream->Close();
    if (SUCCEEDED(spoken) && SUCCEEDED(closed)) return SpeechOutcome::Done;
    // No half-written file made by this call is left behind.
    if (!existed) std::filesystem::remove(file, ignored);
    return spoken == E_NOTIMPL ? SpeechOutcome::EngineMissing : SpeechOutcome::FileFailed;
}

std::optional<UINT> WinWaveVolume::device() {
    if (!searched_) {
        searched_ = true;
        const UINT count = waveOutGetNumDevs();
        for (UINT id = 0; id < count; ++id) {
            WAVEOUTCAPSW caps{};
            if (waveOutGetDevCapsW(id, &caps, sizeof caps) == MMSYSERR_NOERROR && (caps.dwSupport & WAVECAPS_VOLUME)) {
                device_ = id;
                break;
            }
        }
    }
    return device_;
}

std::optional<std::uint32_t> WinWaveVolume::read() {
    const std::optional<UINT> id = device();
    if (!id) return std::nullopt;
    DWORD value = 0;
    if (waveOutGetVolume(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(*id)), &value) != MMSYSERR_NOERROR)
        return std::nullopt;
    return value;
}

void WinWaveVolume::write(std::uint32_t value) {
    if (const std::optional<UINT> id = device())
        waveOutSetVolume(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(*id)), value);
}

}  // namespace tessarin::win
