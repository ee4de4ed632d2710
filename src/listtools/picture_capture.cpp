/*
 * Ties clipboard notifications and the picture window to the slot store and the numbered picture
 * files. A copy without text reaches copiedWithoutText, which reads the picture, stores it through
 * PictureSlots and, when files are saved, writes it through PictureNumbers and may empty the
 * clipboard. Window actions put slot pictures back on the clipboard as a DIB, so they clear armed_
 * first to keep their own notification from being captured. The watchdog's pictureMissed and
 * repostPicture are gated by guardArmed_, which failed saves and reposts clear and option changes
 * and stored pictures set.
 */
#include "listtools/picture_capture.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "base/files.h"
#include "base/text.h"
#include "core/picture_formats.h"

namespace tessarin {

namespace fs = std::filesystem;

// numbers_ is built from folder(), which reads c_; the class declares c_ before numbers_, so c_ is
// already set here.
PictureCapture::PictureCapture(PictureCaptureContext context) : c_(context), numbers_(folder()) {}

std::optional<Picture> PictureCapture::readClipboard() {
    // The handle is kept in a local so the read happens while it is in scope; repostPicture
    // catches the throw, pictureCopied lets it through.
    auto opened = c_.clipboard.tryOpen();
    if (!opened) throw std::runtime_error("Cannot open clipboard");
    return c_.pictures.readClipboard();
}

bool PictureCapture::putOnClipboard(const Picture& picture) {
    // The bitmap is built before the clipboard is opened, so a picture with no pixels or too few
    // (an empty result) leaves the clipboard untouched.
    const Bytes dib = deviceIndependentBitmap(picture);
    if (dib.empty()) return false;
    auto opened = c_.clipboard.tryOpen();
    if (!opened) return false;
    try {
        c_.clipboard.empty();
    } catch (const std::runtime_error&) {
        return false;  // the system refused: the clipboard is as it was
    }
    return c_.clipboard.setGlobalData(cf::Dib, dib);
}

void PictureCapture::copiedWithoutText() {
    // A skipped call re-arms: after press() clears armed_, the notification of the program's own
    // picture lands here once and is ignored, and the next copy is captured.
    if (blocked_ || !armed_ || !c_.options.capturePictures) {
        armed_ = true;
        return;
    }
    if (clipboardHasPicture(c_.clipboard)) pictureCopied();
}

bool PictureCapture::pictureMissed() {
    const Options& o = c_.options;
    // Every condition must hold: with files saved and the clipboard emptied after each save, a
    // picture still there was never handled.
    return o.capturePictures && o.savePictureFiles && o.clearAfterPictureSave && guardArmed_ &&
           clipboardHasPicture(c_.clipboard);
}

void PictureCapture::pictureCopied() {
    const std::optional<Picture> picture = readClipboard();
    if (!picture) return;
    // store returns -1 when all ten slots are locked: no redraw, no cue, the watchdog unchanged,
    // yet the file below is still written when files are saved.
    if (slots_.store(*picture) >= 0) {
        changed();
        // With files saved, saveFile plays its own cue instead.
        if (!c_.options.savePictureFiles) c_.cues.play(u"image图片组暂存.wav");
        guardArmed_ = true;
    }
    if (c_.options.savePictureFiles) saveFile(*picture);
}

void PictureCapture::saveFile(const Picture& picture) {
    try {
        const bool png = c_.options.savePicturesAsPng;
        const Bytes bytes = c_.pictures.encode(picture, png ? PictureFormat::Png : PictureFormat::Jpeg);
        // Nothing comes back when numbers 1 to 65000 are all taken; a write failure throws
        // FileError, caught below.
        const auto number = numbers_.saveNew(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), png ? u".png" : u".jpg");
        if (!number) {
            c_.dialogs.message(std::u16string(kTooManyPictures), u"出错");
            return;
        }
        if (c_.options.clearAfterPictureSave) {
            // The notification of this change comes back while the handler still runs (and is
            // dropped by its busy flag) or later with an empty clipboard that records nothing:
            // either way it needs no skip flag, which would otherwise stay set and drop the
            // user's next copy.
            auto opened = c_.clipboard.tryOpen();
            // This throw ends in the save-failed message like an encoding or file error, though
            // the file is already written.
            if (!opened) throw std::runtime_error("Cannot open clipboard");
            c_.clipboard.empty();
        }
        c_.cues.play(u"图片保存.wav");
    } catch (const std::exception&) {
        // The picture stays on the clipboard; the watchdog must not post it again and again.
        guardArmed_ = false;
        c_.dialogs.message(std::u16string(kPictureSaveFailed), u"出错");
    }
}

void PictureCapture::repostPicture() {
    std::optional<Picture> picture;
    try {
        picture = readClipboard();
    } catch (const std::runtime_error&) {
        // Held by another program: it will not be readable at the next tick either.
    }
    // With no readable picture or a failed put, the check rests until a picture is stored or an
    // option setter re-arms it.
    if (!picture || !putOnClipboard(*picture)) guardArmed_ = false;
}

void PictureCapture::openFolder() {
    std::error_code ec;
    fs::create_directories(folder(), ec);
    c_.shell.openDocument(pathToU16(folder()), true);
}

void PictureCapture::setCapturePictures(bool on) {
    c_.options.capturePictures = on;
    guardArmed_ = true;
    if (on) c_.monitor.rejoinViewerChain();
}

void PictureCapture::setSaveFiles(bool on) {
    c_.options.savePictureFiles = on;
    guardArmed_ = true;
}

void PictureCapture::setClearAfterSave(bool on) {
    c_.options.clearAfterPictureSave = on;
    guardArmed_ = true;
    if (!on) c_.dialogs.message(std::u16string(kClearAfterSaveHint), u"友情提示");
}

void PictureCapture::setSaveAsPng(bool on) { c_.options.savePicturesAsPng = on; }

void PictureCapture::press(int slot) {
    if (!PictureSlots::valid(slot) || slots_[slot].state == SlotState::Empty) return;
    // Both flags are cleared before the put, so its notification is not stored as a new copy and
    // the watchdog does not report it as missed.
    const bool armed = armed_, guard = guardArmed_;
    armed_ = guardArmed_ = false;
    if (!putOnClipboard(slots_[slot].picture)) {
        // Nothing changed on the clipboard: no notification will come to re-arm the capture.
        armed_ = armed;
        guardArmed_ = guard;
        return;
    }
    c_.cues.play(u"image图片组单击.wav");
}

void PictureCapture::drop(int from, int to) {
    if (from == to || !PictureSlots::valid(from) || !PictureSlots::valid(to)) return;
    slots_.swap(from, to);
    changed();
}

void PictureCapture::removeMenuSlot() {
    // menuSlot_ is -1 until a menu opens; remove, lock and unlock ignore invalid slots themselves,
    // though the window is still told.
    slots_.remove(menuSlot_);
    changed();
}

void PictureCapture::lockMenuSlot() {
    slots_.lock(menuSlot_);
    changed();
}

void PictureCapture::unlockMenuSlot() {
    slots_.unlock(menuSlot_);
    changed();
}

void PictureCapture::saveMenuSlotAs() {
    if (!PictureSlots::valid(menuSlot_) || slots_[menuSlot_].state == SlotState::Empty) return;
    const Picture picture = slots_[menuSlot_].picture;
    const auto chosen = c_.dialogs.saveFile({std::u16string(kSaveSlotFilter), 1, folder(), {}, u"bmp"});
    if (!chosen) return;
    // filterIndex counts kSaveSlotFilter's filters from 1: 2 is jpg, 3 is png, any other value a
    // bitmap.
    const PictureFormat format = chosen->filterIndex == 2   ? PictureFormat::Jpeg
                                 : chosen->filterIndex == 3 ? PictureFormat::Png
                                                            : PictureFormat::Bmp;
    const std::u16string extension = format == PictureFormat::Jpeg  ? u".jpg"
                                     : format == PictureFormat::Png ? u".png"
                                                                    : u".bmp";
    // The chosen filter's extension, unless the name already ends with it ("a.bmp" stays a.bmp).
    fs::path path = chosen->path;
    // The comparison ignores ASCII case: "A.PNG" with the png filter stays, while "a.jpg" with the
    // bmp filter becomes "a.jpg.bmp".
    if (asciiLower(pathToU16(path.extension())) != extension) path += fs::path(extension);
    try {
        const Bytes bytes = c_.pictures.encode(picture, format);
        writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
        c_.dialogs.message(std::u16string(kPictureSaveFailed), u"出错");
    }
}

void PictureCapture::lockAll() {
    slots_.lockAll();
    changed();
}

void PictureCapture::unlockAll() {
    slots_.unlockAll();
    changed();
}

void PictureCapture::removeAll() {
    slots_.removeAll();
    changed();
}

void PictureCapture::removeUnlocked() {
    slots_.removeUnlocked();
    changed();
}

void PictureCapture::run(PictureAction action) {
    if (!enabled(action)) return;
    switch (action) {
    case PictureAction::LockAll: return lockAll();
    case PictureAction::UnlockAll: return unlockAll();
    case PictureAction::RemoveAll: return removeAll();
    case PictureAction::RemoveUnlocked: return removeUnlocked();
    case PictureAction::RemoveSlot: return removeMenuSlot();
    case PictureAction::LockSlot: return lockMenuSlot();
    case PictureAction::UnlockSlot: return unlockMenuSlot();
    case PictureAction::SaveSlotAs: return saveMenuSlotAs();
    }
}

bool PictureCapture::enabled(PictureAction action) const {
    // Only the four slot-menu actions depend on the menu's slot.
    const SlotMenuState menu = menuState();
    switch (action) {
    case PictureAction::RemoveSlot: return menu.remove;
    case PictureAction::LockSlot: return menu.lock;
    case PictureAction::UnlockSlot: return menu.unlock;
    case PictureAction::SaveSlotAs: return menu.saveAs;
    default: return true;
    }
}

}  // namespace tessarin
