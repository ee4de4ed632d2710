/*
 * FakeSystem builds one instance of every fake port and bundles them into a Ports value through
 * which the program's logic reaches them. C++ constructs members in declaration order, so a fake
 * that takes another at construction must be declared after it. The codepage and event loop come
 * before the clipboard, the clipboard before the pictures and formatted editor, and the loop
 * before the background runner and the network. portsWith lets a test swap in other keyboard hooks
 * while every other port stays the same member. Two Ports taken from one FakeSystem therefore
 * share all state except the hooks.
 */
#pragma once
// The fakes of every port the program's logic needs, wired as the program wires the real ones:
// clipboard notifications arrive through the virtual-clock event loop, injected keys come back
// through the keyboard hooks.
#include "app/app.h"
#include "fakes/fake_background.h"
#include "fakes/fake_job_status_view.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_desktop_shell.h"
#include "fakes/fake_desktop_windows.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_hooks.h"
#include "fakes/fake_input.h"
#include "fakes/fake_popups.h"
#include "fakes/fake_selection.h"
#include "fakes/fake_pictures.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_speech.h"
#include "fakes/fake_template_view.h"
#include "fakes/fake_text_windows.h"
#include "fakes/fake_translation.h"
#include "fakes/fake_ui.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/fake_viewer_window.h"
#include "fakes/fake_workbooks.h"
#include "fakes/iconv_codepage.h"
#include "fakes/posix_file_mapping.h"
#include "platform/text_compare.h"

namespace tessarin::fakes {

struct FakeSystem {
    // The default constructor leaves the viewer chain with its default window ids (100 for both
    // the program's own window and the application).
    FakeSystem() = default;
    // The program's own window ids in the viewer chain.
    FakeSystem(WindowId self, WindowId application) : chain(self, application) {}

    // Declared first because the clipboard and the formatted editor take it as a constructor
    // argument.
    IconvCodepage codepage;
    // Must precede the clipboard, the background runner and the network fake, each of which takes
    // it at construction.
    FakeEventLoop loop;
    // The clipboard gets the loop by pointer, so its change notifications reach the program only
    // when the test runs the loop.
    FakeClipboard clipboard{codepage, &loop};
    FakeViewerChain chain;
    FakeSound sound;
    FakeDialogs dialogs;
    FakeShell shell;
    FakeInput input;
    FakeKeyboardHooks hooks;
    FakeDesktop desktop;
    SimpleTextCompare textCompare;
    FakeMainView view;
    FakeHintWindow hint;
    FakePropertyWindow propertyWindow;
    FakeControlCommandWindow controlCommandWindow;
    FakeWorkbooks workbooks;
    FakeGlobalHotkeys globalHotkeys;
    FakePopupMenus popups;
    FakeDataProtection protection;
    FakeFormFillView formFillWindow;
    // Declared after the clipboard, which it is built on.
    FakePictures pictures{clipboard};
    FakeRegistry registry;
    FakeSystemWindows systemWindows;
    FakePictureWindow pictureWindow;
    FakeTemplateView templateWindow;
    // Built on the loop, so its work is delivered through the same virtual-clock event loop as
    // everything else.
    FakeBackground background{loop};
    FakeFindTextDialog findDialog;
    // Needs both the clipboard and the codepage, declared above it, because copyAll writes its
    // document to the clipboard.
    FakeFormattedEditor formattedEditor{clipboard, codepage};
    // Selection capture.
    FakeMouseHooks mouseHooks;
    FakeScreenText screenText;
    FakeWordPopup wordPopup;
    FakeLookupPopup lookupPopup;
    FakeDockableWindow mainWindowPlacement;
    FakeFloatingToolbarView floatingToolbar;
    FakeSpeechEngine speech;
    FakeWaveVolume waveVolume;
    FakeReadingBox readingBox;
    FakeVoiceOptionsView voiceOptionsWindow;
    FakeTranslatorView translatorWindow;
    // Posted replies from the network fake go through this same loop, so they interleave with
    // clipboard notifications in posting order.
    FakeHttp http{loop};
    FakeTimeOfDay timeOfDay;
    FakeViewerWindow viewerWindow;
    PosixFileMapping fileMapping;
    FakeTranslationSettingsView translationSettingsWindow;
    FakeJobStatusView jobStatusWindow;

    // The common case: the logic gets the keyboard hooks owned by this FakeSystem.
    Ports ports() { return portsWith(hooks); }
    // The same with other keyboard hooks (hooks that fail, say).
    Ports portsWith(KeyboardHooks& keyboardHooks) {
        // Designated initializers must follow the order in which Ports declares its fields, so a
        // field added to Ports must be added here in the same position.
        return Ports{.clipboard = clipboard,
                     .chain = chain,
                     .loop = loop,
                     .sound = sound,
                     .dialogs = dialogs,
                     .codepage = codepage,
                     .shell = shell,
                     .input = input,
                     .hooks = keyboardHooks,
                     .desktop = desktop,
                     .textCompare = textCompare,
                     .view = view,
                     .hintWindow = hint,
                     .propertyWindow = propertyWindow,
                     .controlCommandWindow = controlCommandWindow,
                     .workbooks = workbooks,
                     .hotkeys = globalHotkeys,
                     .popups = popups,
                     .protection = protection,
                     .formFillWindow = formFillWindow,
                     .pictures = pictures,
                     .registry = registry,
                     .systemWindows = systemWindows,
                     .pictureWindow = pictureWindow,
                     .templateWindow = templateWindow,
                     .background = background,
                     .findDialog = findDialog,
                     .formattedEditor = formattedEditor,
                     .mouseHooks = mouseHooks,
                     .screenText = screenText,
                     .wordPopup = wordPopup,
                     .lookupPopup = lookupPopup,
                     .mainWindowPlacement = mainWindowPlacement,
                     .floatingToolbar = floatingToolbar,
                     .speech = speech,
                     .waveVolume = waveVolume,
                     .readingBox = readingBox,
                     .voiceOptionsWindow = voiceOptionsWindow,
                     .translatorWindow = translatorWindow,
                     .http = http,
                     .timeOfDay = timeOfDay,
                     .viewerWindow = viewerWindow,
                     .fileMapping = fileMapping,
                     .translationSettingsWindow = translationSettingsWindow,
                     .jobStatusWindow = jobStatusWindow};
    }
};

}  // namespace tessarin::fakes
